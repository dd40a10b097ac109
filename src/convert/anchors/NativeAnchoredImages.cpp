#include "convert/anchors/NativeAnchoredImages.h"

#include <memory>
#include <string>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeAnchorPlacement.h"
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
  pdf::PdfCanvasItemList items{
      std::make_shared<pdf::PdfCanvasImageItem>(0, 0, std::move(image), behind ? 0 : key, !behind)};
  return WrapNativeAnchoredItems(std::move(items), geometry, leftMargin,
                                 behind ? std::optional(key) : std::nullopt);
}

// A wrapped picture that qualifies for placement, text wrapping around it.
pdf::PdfCanvasItemPtr CreateWrappedItem(pugi::xml_node drawing, const NativeAnchoredImageSource& source,
                                        double leftMargin, double width, double height,
                                        std::shared_ptr<const pdf::ImageBlock> image) {
  const auto key = static_cast<std::int64_t>(source.Layout.RelativeHeight);
  // A picture behind the text goes under the page's text; the text still
  // wraps around it.
  const bool behind = source.Layout.BehindDocument;
  pdf::PdfCanvasItemList content{
      std::make_shared<pdf::PdfCanvasImageItem>(0, 0, std::move(image), behind ? 0 : key, !behind)};
  if (behind) content = {std::make_shared<pdf::PdfCanvasBehindTextItem>(key, std::move(content))};
  pdf::PdfAnchoredImagePosition position;
  position.X = source.Geometry.X;
  position.Y = source.Geometry.Y;
  position.MarginRelative = source.Geometry.MarginRelative;
  position.LeftMargin = leftMargin;
  position.ParagraphRelative = source.Geometry.ParagraphRelative;
  return std::make_shared<pdf::PdfCanvasAnchoredImageItem>(drawing.internal_object(), source.Exclusion,
                                                           std::move(content), width, height, position);
}

}  // namespace

bool TryAddNativeAnchoredImage(INativePdfFlow& flow, const word::WordImage& picture,
                               const pdf::PreparedImage& prepared, double width, double height,
                               const pdf::PdfImageStylePtr& style, WordPdfExportOptions& options,
                               const std::string& source, const word::WordSection* runningSection) {
  const pugi::xml_node drawing = picture.DrawingElement();
  const pdf::PdfPageSize page = flow.PageSize();
  const auto layout = ReadNativeAnchorLayout(drawing, picture.VmlShape(), page);
  if (!layout) return false;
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
  auto image =
      std::make_shared<const pdf::ImageBlock>(prepared, width, height, style, std::nullopt, std::nullopt);
  NativeAnchoredImageGeometry geometry;
  if (wrapped) {
    NativeAnchoredImageSource qualified;
    std::string reason;
    if (!TryResolveNativeAnchoredImageSource(drawing, section, page, margins, width, height, qualified,
                                             reason) ||
        !qualified.Exclusion)
      return false;
    geometry = qualified.Geometry;
    flow.Canvas(std::make_shared<pdf::PdfCanvasBlock>(pdf::PdfCanvasItemList{
        CreateWrappedItem(drawing, qualified, margins.Left().ToPoints(), width, height, std::move(image))}));
  } else {
    const auto resolved =
        TryResolveNativeAnchoredImageGeometry(*layout, section, page, margins, width, height);
    if (!resolved) return false;
    geometry = *resolved;
    flow.Canvas(std::make_shared<pdf::PdfCanvasBlock>(
        CreateItems(*layout, geometry, margins.Left().ToPoints(), std::move(image))));
  }
  if (LeavesNativePage(geometry, page, width, height))
    AddNativeExportWarning(options, "native-anchored-image-clipped", source,
                           "The anchored image extends beyond the page; the page boundary clips its visible "
                           "appearance.");
  return true;
}

}  // namespace marlune::convert
