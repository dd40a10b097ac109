/*
 * Places anchored pictures at their resolved position by adding a canvas block to the flow. Layout
 * and frame are resolved first, and then the path splits: a wrapped picture must pass the full
 * qualification and becomes an item that carries its text exclusion, while an unwrapped one needs
 * a geometry and goes through the shared anchor wrapper. Every refusal returns before the flow is
 * touched, so the caller can still put the picture into the document flow.
 */
#include "convert/anchors/NativeAnchoredImages.h"

#include <memory>
#include <string>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeAnchorPlacement.h"
#include "convert/anchors/NativeAnchoredImageFlow.h"
#include "convert/anchors/NativeAnchoredImageSource.h"
#include "convert/document/INativePdfFlow.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "word/drawings/WordImage.h"

namespace marlune::convert {
namespace {

// The picture's item wrapped as its anchor asks.
pdf::PdfCanvasItemList CreateItems(const word::WordDrawingLayoutInfo& layout,
                                   const NativeAnchoredImageGeometry& geometry, double leftMargin,
                                   std::shared_ptr<const pdf::ImageBlock> image) {
  const bool behind = layout.BehindDocument;
  const auto key = static_cast<std::int64_t>(layout.RelativeHeight);
  // The stacking key goes to one place. With a relative height of 5, a picture in front of the
  // text has key 5 on its own item and none on the wrapper; one behind the text has key 0 on the
  // item and 5 on the wrapper.
  pdf::PdfCanvasItemList items{
      std::make_shared<pdf::PdfCanvasImageItem>(0, 0, std::move(image), behind ? 0 : key, !behind)};
  return WrapNativeAnchoredItems(std::move(items), geometry, leftMargin,
                                 behind ? std::optional(key) : std::nullopt);
}

}  // namespace

// The geometry is filled in on success only, because the caller needs it afterwards for the
// clipping check. On a null result it keeps its former value and the reason says why.
pdf::PdfCanvasItemPtr TryPrepareNativeAnchoredImageItem(
    pugi::xml_node drawing, std::shared_ptr<const pdf::ImageBlock> image, double width, double height,
    const word::WordSection* section, const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins,
    NativeAnchoredImageGeometry& geometry, std::string& reason) {
  NativeAnchoredImageSource source;
  if (!TryResolveNativeAnchoredImageSource(drawing, section, pageSize, margins, width, height, source,
                                           reason))
    return nullptr;
  // A picture with wp:wrapNone passes the qualification but has no exclusion, so it has to be
  // refused separately here.
  if (!source.Exclusion) {
    reason = "The picture does not wrap the text.";
    return nullptr;
  }
  geometry = source.Geometry;
  const auto key = static_cast<std::int64_t>(source.Layout.RelativeHeight);
  // A picture behind the text goes under the page's text; the text still
  // wraps around it.
  const bool behind = source.Layout.BehindDocument;
  // The item sits at 0, 0 inside its content; the place on the page comes from the position passed
  // with the outer item below.
  pdf::PdfCanvasItemList content{
      std::make_shared<pdf::PdfCanvasImageItem>(0, 0, std::move(image), behind ? 0 : key, !behind)};
  // The old list is moved into the wrapper before the new one is assigned, so content ends up
  // holding the wrapper alone and the picture is not listed a second time beside it.
  if (behind) content = {std::make_shared<pdf::PdfCanvasBehindTextItem>(key, std::move(content))};
  pdf::PdfAnchoredImagePosition position;
  position.X = geometry.X;
  position.Y = geometry.Y;
  position.MarginRelative = geometry.MarginRelative;
  // X already includes the left margin when the frame is the margin or the column. The margin is
  // passed along with the flag so that the two parts can be told apart.
  position.LeftMargin = margins.Left().ToPoints();
  position.ParagraphRelative = geometry.ParagraphRelative;
  // The node address passed here is the same pointer that the warning sets use as their key for
  // the drawing.
  return std::make_shared<pdf::PdfCanvasAnchoredImageItem>(drawing.internal_object(), source.Exclusion,
                                                           std::move(content), width, height, position);
}

bool TryAddNativeAnchoredImage(INativePdfFlow& flow, const word::WordImage& picture,
                               const pdf::PreparedImage& prepared, double width, double height,
                               const pdf::PdfImageStylePtr& style, WordPdfExportOptions& options,
                               const std::string& source, const word::WordSection* runningSection) {
  const pugi::xml_node drawing = picture.DrawingElement();
  const pdf::PdfPageSize page = flow.PageSize();
  const auto layout = ReadNativeAnchorLayout(drawing, picture.VmlShape(), page);
  if (!layout) return false;
  // The wrap kind is needed before the frame is resolved, since the frame resolution takes it as
  // an argument.
  const bool wrapped = layout->WrapKind != word::WordDrawingWrapKind::None;
  // Text wraps only around a DrawingML picture that qualifies for it.
  if (wrapped && picture.VmlShape()) return false;
  // A picture of a cell or a text box stands at its anchor too when the text
  // need not wrap around it; a wrapped one is refused by its qualification.
  const std::optional<NativeAnchorFrame> frame = ResolveNativeAnchorFrame(
      flow, picture.Document(), picture.AnchorElement(), wrapped, options, runningSection);
  if (!frame) return false;
  const word::WordSection* section = frame->Section;
  const pdf::PdfPageMargins& margins = frame->Margins;
  // The block is built once and moved into whichever branch runs. The wrapped branch always
  // returns, so the code after it still finds the image intact.
  auto image =
      std::make_shared<const pdf::ImageBlock>(prepared, width, height, style, std::nullopt, std::nullopt);
  if (wrapped) {
    // A refusal is reported by the caller, which flows the picture.
    NativeAnchoredImageGeometry geometry;
    std::string reason;
    // This reason is dropped on failure; ReportNativeAnchoredImageWrapRefusal runs the
    // qualification again when the refusal is to be reported.
    pdf::PdfCanvasItemPtr item = TryPrepareNativeAnchoredImageItem(drawing, std::move(image), width, height,
                                                                   section, page, margins, geometry, reason);
    if (!item) return false;
    flow.Canvas(std::make_shared<pdf::PdfCanvasBlock>(pdf::PdfCanvasItemList{std::move(item)}));
    // Unlike the unwrapped path below, this reports a clipped drawing once, however often it is
    // placed.
    RecordNativeWrappedImagePageClipping(&options, drawing, source, page, width, height, geometry);
    return true;
  }
  // No rectangle test applies here, since no text has to avoid the picture: a rotated one is
  // placed as long as its frames and alignments resolve.
  const auto geometry = TryResolveNativeAnchoredImageGeometry(*layout, section, page, margins, width, height);
  if (!geometry) return false;
  flow.Canvas(std::make_shared<pdf::PdfCanvasBlock>(
      CreateItems(*layout, *geometry, margins.Left().ToPoints(), std::move(image))));
  // Reported at every placement: the picture stands on each page it is drawn on.
  if (LeavesNativePage(*geometry, page, width, height))
    AddNativeExportWarning(options, "native-anchored-image-clipped", source, kNativeAnchoredImageClipped);
  return true;
}

}  // namespace marlune::convert
