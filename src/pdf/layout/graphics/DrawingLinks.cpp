/*
 * Places link rectangles over painted shapes, drawings and canvas items. The target is tested
 * first, then the rectangle is worked out and added to the current page, which must already be
 * open. Blocks repeat the alignment used in painting, so the same top, left edge, frame width and
 * style have to be passed to both, along with the structure number that painting returned.
 */
#include "pdf/layout/graphics/DrawingLinks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/office/OfficeTransform.h"
#include "core/text/UriReference.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/DrawingFlowBox.h"
#include "pdf/layout/graphics/shapes/LineMarkerShapes.h"
#include "pdf/layout/graphics/shapes/ShapePaintBounds.h"
#include "pdf/layout/passes/FixedFlowPlacement.h"

namespace marlune::pdf {
namespace {

// An absolute target needs nothing more. A relative one such as docs/a.pdf passes only when the
// catalog URI base holds more than white space.
bool CanAnnotate(const LayoutContext& context, const std::optional<std::u16string>& target) {
  if (!target || target->empty()) return false;
  if (core::text::IsAbsoluteUri(*target)) return true;
  const std::optional<std::u16string>& base = context.options->CatalogUriBase;
  return base && !core::text::IsBlank(*base);
}

void AddLink(LayoutContext& context, double x1, double y1, double x2, double y2,
             const std::optional<std::u16string>& uri, const std::optional<std::u16string>& contents,
             std::optional<std::int32_t> structureIndex) {
  PdfWriter::LinkAnnotation link;
  link.X1 = x1;
  link.Y1 = y1;
  link.X2 = x2;
  link.Y2 = y2;
  link.Uri = uri;
  link.Contents = contents;
  link.StructElementIndex = structureIndex;
  context.currentPage->Annotations.push_back(std::move(link));
}

}  // namespace

void AddShapeLinkAnnotation(LayoutContext& context, const ShapeBlock& block,
                            std::optional<std::int32_t> structureIndex, double top, double left,
                            double frameWidth, const PdfDrawingStyle& style) {
  if (!CanAnnotate(context, block.LinkUri())) return;
  const core::drawing::OfficeShape& shape = block.Shape();
  const double x = GetAlignedObjectX(style.Align(), shape.Width(), frameWidth, left);
  const core::OfficeTransform transform = shape.Transform.value_or(core::OfficeTransform());
  // The box is measured from the shape's top-left corner with y downwards, so its largest y
  // becomes the lower page edge. With top at 700 and a box from 10 to 60, the link spans 640 to
  // 690.
  const core::OfficeTransform::Bounds box =
      transform.TransformRectangleBounds(0, 0, shape.Width(), shape.Height());
  double x1 = x + box.minX;
  double x2 = x + box.maxX;
  double y1 = top - box.maxY;
  double y2 = top - box.minY;
  // A stroke of 3 gives 1.5, so a horizontal line at y 640 gets a band from 638.5 to 641.5. A zero
  // or negative stroke falls back to 0.5.
  const double half = std::max(0.5, std::max(shape.StrokeWidth, 0.0) * 0.5);
  if (x1 >= x2) {
    x1 -= half;
    x2 += half;
  }
  if (y1 >= y2) {
    y1 -= half;
    y2 += half;
  }
  PdfCreateOptions* options = context.currentOptions ? context.currentOptions.get() : context.options.get();
  auto grow = [&](const core::drawing::OfficeShape& painted, const char* label) {
    // Each shape's origin uses its own height, as a marker can differ in height from the line it
    // belongs to. Without bounds the rectangle stays as it is; otherwise it can only grow.
    const auto bounds =
        TryGetShapePaintBounds(painted, options, false, label, "Body", top - painted.Height(), x);
    if (!bounds) return;
    x1 = std::min(x1, bounds->X);
    y1 = std::min(y1, bounds->Y);
    x2 = std::max(x2, bounds->X + bounds->Width);
    y2 = std::max(y2, bounds->Y + bounds->Height);
  };
  grow(shape, "shape");
  // Markers such as arrowheads can reach past the line's own box, so they are measured as separate
  // shapes.
  for (const auto& marker : CreateLineMarkerShapes(shape)) grow(marker, "marker");
  AddLink(context, x1, y1, x2, y2, block.LinkUri(), block.LinkContents(), structureIndex);
}

void AddDrawingLinkAnnotation(LayoutContext& context, const DrawingBlock& block,
                              std::optional<std::int32_t> structureIndex, double top, double left,
                              double frameWidth, const PdfDrawingStyle& style) {
  if (!CanAnnotate(context, block.LinkUri())) return;
  // The fitted size is used, not the scene's own, so that the link does not reach beyond a drawing
  // shrunk to its frame.
  const DrawingFlowBox box = ResolveDrawingFlowBox(block, frameWidth, style);
  const double x = GetAlignedObjectX(style.Align(), box.Width, frameWidth, left);
  AddLink(context, x, top - box.Height, x + box.Width, top, block.LinkUri(), block.LinkContents(),
          structureIndex);
}

void AddCanvasItemLinkAnnotation(LayoutContext& context, double x1, double y1, double x2, double y2,
                                 const std::optional<std::u16string>& uri,
                                 const std::optional<std::u16string>& contents,
                                 std::optional<std::int32_t> structureIndex) {
  // The rectangle is taken as given, with no alignment, widening or growth to the ink.
  if (CanAnnotate(context, uri)) AddLink(context, x1, y1, x2, y2, uri, contents, structureIndex);
}

}  // namespace marlune::pdf
