/*
 * Paints the inline elements of a paragraph line, choosing the route by the element's dynamic
 * type. Boxes are written straight into the content string as path operators. Pictures leave only
 * a draw token there, while the image itself joins the page's list, and form widgets are handed to
 * the page without touching the content. Pictures and boxes share one way of registering a figure,
 * whose returned id ties the paint to its structure element.
 */
#include "pdf/layout/paragraphs/InlineElementPainting.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/forms/InlineFormCapture.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {
namespace {

bool HasText(const std::optional<std::u16string>& text) {
  // Text of white space alone counts as missing, so it yields no figure.
  return text && !core::text::IsBlank(*text);
}

// The figure of an element outside marked content: registered when the
// target names a structure page.
std::optional<std::int32_t> RegisterFigure(const std::optional<std::u16string>& alternativeText,
                                           bool insideMarkedContent, const InlineElementTarget& target) {
  if (insideMarkedContent) return std::nullopt;
  return RegisterInlineFigureStructureElement(target.StructurePage, alternativeText,
                                              target.StructureParentIndex);
}

void AppendInlineImage(std::string& content, const PdfInlineImage& element, double x, double baselineY,
                       bool insideMarkedContent, const InlineElementTarget& target) {
  // Checked before anything is appended, so a throw here leaves the content and the page
  // unchanged.
  if (target.Page == nullptr || target.Options == nullptr)
    throw core::InvalidOperationError("Inline images require an active output page.");
  const ImageBlock& block = *element.Image();
  const double width = element.Width().ToPoints();
  const double height = element.Height().ToPoints();
  const double bottom = baselineY + element.BaselineOffset().ToPoints();
  const PdfImageStyle& style = *block.Style();
  PdfWriter::PageImage image;
  // A turned picture is created with width and height swapped. For a 40 by 20 box it starts at x +
  // 10 and bottom - 10, 20 wide and 40 high, so its centre stays at x + 20, bottom + 10.
  if (const std::int32_t turn = element.ProjectedRotation(); turn != 0) {
    // The picture keeps its own proportions, centred on the exchanged box.
    image =
        CreatePageImage(block, style, x + (width - height) / 2, bottom + (height - width) / 2, height, width);
    image.Rotation -= turn;
  } else {
    image = CreatePageImage(block, style, x, bottom, width, height);
  }
  image.IsArtifact = !HasText(image.AltText);
  image.SuppressMarkedContent = insideMarkedContent;
  image.MarkedContentId = RegisterFigure(image.AltText, insideMarkedContent, target);
  // Relies on the figure just registered being the last structure element; registering another one
  // in between would point the image at the wrong element.
  if (image.MarkedContentId)
    image.StructElementIndex = static_cast<std::int32_t>(target.StructurePage->StructElements.size()) - 1;
  // The same token is kept on the image and written into the content, which links the list entry
  // to its place in the stream.
  image.InlineDrawToken = target.Page->InlineImageTokens.Allocate();
  // The link and the token both read the image, so they come before it is moved into the page's
  // list.
  AddImageLinkAnnotation(target.Annotations ? *target.Annotations : target.Page->Annotations, *target.Options,
                         block.LinkUri(), block.LinkContents(), image);
  content.append(*image.InlineDrawToken);
  target.Page->Images.push_back(std::move(image));
}

}  // namespace

std::optional<std::int32_t> RegisterInlineFigureStructureElement(
    PdfWriter::Page* page, const std::optional<std::u16string>& alternativeText,
    std::optional<std::int32_t> parentIndex) {
  if (page == nullptr || !HasText(alternativeText)) return std::nullopt;
  StructureElementPtr parent;
  // An index that is negative or past the end leaves the parent null, and the figure is still
  // registered.
  if (parentIndex && *parentIndex >= 0 &&
      static_cast<std::size_t>(*parentIndex) < page->StructElements.size())
    parent = page->StructElements[static_cast<std::size_t>(*parentIndex)];
  PdfWriter::PageStructAttributes attributes;
  attributes.AlternateText = alternativeText;
  return RegisterPageStructElement(*page, u"Figure", parent, nullptr, true, attributes).MarkedContentId;
}

void AppendInlineElement(std::string& content, const PdfInlineElement& element, double x, double baselineY,
                         bool insideMarkedContent, const InlineElementTarget& target) {
  if (const auto* image = dynamic_cast<const PdfInlineImage*>(&element)) {
    AppendInlineImage(content, *image, x, baselineY, insideMarkedContent, target);
    return;
  }
  if (const auto* widget = dynamic_cast<const PdfInlineFormWidget*>(&element)) {
    if (target.Page == nullptr || target.Options == nullptr)
      throw core::InvalidOperationError("Inline form fields require an active output page.");
    // Serves this call only, when the caller shares no font cache.
    GlyphPaintFontCache local;
    PdfWriter::PlaceInlineFormWidget(*target.Page, *widget, *target.Options, x, baselineY,
                                     target.Fonts ? *target.Fonts : local);
    return;
  }
  const auto* box = dynamic_cast<const PdfInlineBox*>(&element);
  if (!box) throw core::InvalidCastError("Only inline boxes can be painted in a paragraph line.");
  const double width = box->Width().ToPoints();
  const double height = box->Height().ToPoints();
  const double bottom = baselineY + box->BaselineOffset().ToPoints();
  // The span depends on the text alone, so without a structure page the box still gets its /Alt
  // entry, just no /MCID.
  const bool figure = !insideMarkedContent && HasText(box->AltText());
  if (figure) {
    content.append("/Figure << /Alt ");
    content.append(PdfSyntaxEscaper::TextString(*box->AltText()));
    if (const auto id = RegisterFigure(box->AltText(), insideMarkedContent, target))
      content.append(" /MCID ").append(std::to_string(*id));
    content.append(" >> BDC\n");
  }
  ContentStreamBuilder builder(content);
  // Saving the state keeps the colours and line width set below from reaching the text that
  // follows.
  builder.SaveState();
  // Bands are placed from the baseline, not from the box's bottom edge, and a box made from a rule
  // ignores its fill.
  if (const auto& rule = box->SourceRule()) {
    if (width > 0) {
      for (const PdfInlineRule::InkBand& band : rule->Bands())
        builder.FillColor(band.Color)
            .Rectangle(x, baselineY + band.BaselineOffset, width, band.Thickness)
            .FillPath();
    }
  } else if (box->Fill()) {
    builder.FillColor(*box->Fill()).Rectangle(x, bottom, width, height).FillPath();
  }
  const double borderWidth = box->BorderWidth().ToPoints();
  // Drawn after the bands or fill so that they cannot cover it; the stroke is centred on the box
  // edge, so a 2 pt border reaches 1 pt outside.
  if (box->BorderColor() && borderWidth > 0)
    builder.StrokeColor(*box->BorderColor())
        .LineWidth(borderWidth)
        .Rectangle(x, bottom, width, height)
        .StrokePath();
  builder.RestoreState();
  // Closed after the state is restored, so the save and restore pair nests wholly inside the
  // marked span.
  if (figure) content.append("EMC\n");
}

}  // namespace marlune::pdf
