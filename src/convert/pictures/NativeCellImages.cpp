/*
 * Puts Word pictures into table cells in two forms: an inline image for a text line, or a cell
 * image appended to the cell's list. Both use the size, payload admission and style steps of the
 * body pictures. The inline form takes its link from the caller, while the appended form looks it
 * up itself. A picture that fails a step gives a null pointer or leaves the list as it was.
 */
#include "convert/pictures/NativeCellImages.h"

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/pictures/NativeBodyImages.h"
#include "convert/pictures/NativeImageStyle.h"
#include "core/drawing/OfficeDrawingLinkPolicy.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/UriReference.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordImage.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;

constexpr ox::QName kWrapNone{"wp:wrapNone"};

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Follows the relationship id on the click element to its target. An internal relationship gives
// none, as it names a part of the package and not a URI.
std::optional<std::u16string> ClickTarget(const word::WordImage& picture) {
  const pugi::xml_node click = ox::FirstDescendant(picture.DrawingElement(), dn::a::hlinkClick);
  if (!click) return std::nullopt;
  const std::optional<std::string_view> id = ox::Attribute(click, dn::r::id);
  // Relationship ids are unique only within one part, so the lookup starts from the part that
  // holds this picture's anchor.
  ox::Part* part = word::WordHyperLink::ResolveRelationshipPart(picture.Document(), picture.AnchorElement());
  const ox::Relationship* relationship = word::WordHyperLink::FindHyperlinkRelationship(part, id);
  if (relationship == nullptr || !relationship->external) return std::nullopt;
  return core::text::Utf8ToUtf16(relationship->target);
}

}  // namespace

std::optional<std::u16string> GetNativeTableCellImageLink(const word::WordImage& picture) {
  std::optional<std::u16string> uri;
  // An enclosing hyperlink decides alone: if its URI is relative or refused below, the drawing's
  // click target is not tried instead.
  if (const std::optional<std::string> own = picture.Hyperlink()) {
    uri = core::text::Utf8ToUtf16(*own);
  } else if (picture.DrawingElement()) {
    uri = ClickTarget(picture);
  }
  std::u16string normalized;
  if (!uri || !core::text::IsAbsoluteUri(*uri) ||
      !core::drawing::OfficeDrawingLinkPolicy::TryNormalize(*uri, normalized))
    return std::nullopt;
  return normalized;
}

bool HasNativeImageTextWrap(pugi::xml_node drawing) {
  const pugi::xml_node anchor = ox::FirstChild(drawing, dn::wp::anchor);
  // An anchor without wrapNone counts as wrapping, whichever wrap element it holds; an inline
  // drawing has no anchor and gives false.
  return anchor && !ox::FirstChild(anchor, kWrapNone);
}

std::shared_ptr<const pdf::PdfInlineImage> TryCreateNativeCellInlineImage(
    const word::WordImage& picture, WordPdfExportOptions* options, const core::CancellationToken& token,
    bool reportFailure, bool clipsToExactLineHeight, const std::optional<std::u16string>& link) {
  // Null here silences the size and preparation warnings. The preparation then also works with a
  // cache of its own and not the one of the options.
  WordPdfExportOptions* reports = reportFailure ? options : nullptr;
  // Resolved from options and passed on explicitly, because the preparation cannot see the
  // options' token when reports is null.
  const core::CancellationToken& cancellation = options != nullptr ? options->CancellationToken : token;
  const NativeImageSize size = ResolveNativeImageSize(picture);
  if (!CheckNativeImageSize(size, reports, kNativeTableCellImageSource)) return nullptr;
  pdf::PreparedImage prepared;
  if (!TryPrepareNativeBodyImage(picture, reports, cancellation, "NativeBodyImageUnsupported", prepared,
                                 kNativeTableCellImageSource))
    return nullptr;
  // Takes options and not reports, so a crop that cannot be shown is reported even without
  // reportFailure.
  const pdf::PdfImageStylePtr style = CreateNativeImageStyle(&picture, options, "inline image");
  pdf::PdfInlineImage::Switches switches;
  switches.ClipsToExactLineHeight = clipsToExactLineHeight;
  return std::make_shared<const pdf::PdfInlineImage>(prepared, Points(size.Width), Points(size.Height), style,
                                                     core::OfficeLength(), link, switches);
}

void AddNativeTableCellImage(std::vector<pdf::PdfTableCellImagePtr>& images, const word::WordImage& picture,
                             WordPdfExportOptions* options, pdf::PdfAlign alignment) {
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  pdf::PreparedImage prepared;
  if (!TryPrepareNativeBodyImage(picture, options, token, "NativeBodyImageUnsupported", prepared,
                                 kNativeTableCellImageSource))
    return;
  // The insert succeeds only the first time this drawing's node is seen, which keeps the warning
  // to one per drawing for these options. It stands last in the condition, so only wrapping
  // drawings are recorded.
  if (options != nullptr && HasNativeImageTextWrap(picture.DrawingElement()) &&
      options->CellImageWrapDiagnosticsDone.insert(picture.DrawingElement().internal_object()).second) {
    AddNativeExportWarning(
        *options, "native-anchored-image-wrap-approximated", kNativeTableCellImageSource,
        "The picture was preserved in table-cell flow; its wrapping and anchor are outside "
        "the rectangular source profile.");
  }
  const NativeImageSize size = ResolveNativeImageSize(picture);
  if (!CheckNativeImageSize(size, options, kNativeTableCellImageSource)) return;
  std::optional<std::u16string> link = GetNativeTableCellImageLink(picture);
  std::optional<std::u16string> contents;
  // The contents describe the link, so the alternative text is read only when there is one; blank
  // text leaves them unset.
  if (link) {
    const std::optional<std::u16string> alt = picture.AltText();
    if (alt && !core::text::IsBlank(*alt)) contents = *alt;
  }
  const pdf::PdfImageStylePtr style = CreateNativeImageStyle(&picture, options, kNativeTableCellImageSource);
  // The style was newly made for this picture, so changing its alignment touches no other.
  style->SetAlign(alignment);
  images.push_back(std::make_shared<const pdf::PdfTableCellImage>(
      prepared, Points(size.Width), Points(size.Height), style, std::move(link), std::move(contents)));
}

}  // namespace marlune::convert
