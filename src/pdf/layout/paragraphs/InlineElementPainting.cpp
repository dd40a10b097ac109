#include "pdf/layout/paragraphs/InlineElementPainting.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/forms/InlineFormCapture.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {
namespace {

void AppendInlineImage(std::string& content, const PdfInlineImage& element, double x, double baselineY,
                       bool insideMarkedContent, const InlineElementTarget& target) {
  if (target.Page == nullptr || target.Options == nullptr)
    throw core::InvalidOperationError("Inline images require an active output page.");
  const ImageBlock& block = *element.Image();
  const double width = element.Width().ToPoints();
  const double height = element.Height().ToPoints();
  const double bottom = baselineY + element.BaselineOffset().ToPoints();
  const PdfImageStyle& style = *block.Style();
  PdfWriter::PageImage image;
  if (const std::int32_t turn = element.ProjectedRotation(); turn != 0) {
    // The picture keeps its own proportions, centred on the exchanged box.
    image =
        CreatePageImage(block, style, x + (width - height) / 2, bottom + (height - width) / 2, height, width);
    image.Rotation -= turn;
  } else {
    image = CreatePageImage(block, style, x, bottom, width, height);
  }
  image.IsArtifact = !image.AltText || core::text::IsBlank(*image.AltText);
  image.SuppressMarkedContent = insideMarkedContent;
  image.InlineDrawToken = target.Page->InlineImageTokens.Allocate();
  AddImageLinkAnnotation(target.Annotations ? *target.Annotations : target.Page->Annotations, *target.Options,
                         block.LinkUri(), block.LinkContents(), image);
  content.append(*image.InlineDrawToken);
  target.Page->Images.push_back(std::move(image));
}

}  // namespace

void AppendInlineElement(std::string& content, const PdfInlineElement& element, double x, double baselineY,
                         bool insideMarkedContent, const InlineElementTarget& target) {
  if (const auto* image = dynamic_cast<const PdfInlineImage*>(&element)) {
    AppendInlineImage(content, *image, x, baselineY, insideMarkedContent, target);
    return;
  }
  if (const auto* widget = dynamic_cast<const PdfInlineFormWidget*>(&element)) {
    if (target.Page == nullptr || target.Options == nullptr)
      throw core::InvalidOperationError("Inline form fields require an active output page.");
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
  const bool figure = !insideMarkedContent && box->AltText() && !core::text::IsBlank(*box->AltText());
  if (figure) {
    content.append("/Figure << /Alt ");
    content.append(PdfSyntaxEscaper::TextString(*box->AltText()));
    content.append(" >> BDC\n");
  }
  ContentStreamBuilder builder(content);
  builder.SaveState();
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
  if (box->BorderColor() && borderWidth > 0)
    builder.StrokeColor(*box->BorderColor())
        .LineWidth(borderWidth)
        .Rectangle(x, bottom, width, height)
        .StrokePath();
  builder.RestoreState();
  if (figure) content.append("EMC\n");
}

}  // namespace marlune::pdf
