/*
 * Paints a drawing or shape block by settling its size, then its aligned left edge, then opening
 * the figure's marked content and painting inside it. The marked content scope lives until the
 * function returns, so whatever is painted in between falls within the figure. The structure
 * number is handed back so that links placed afterwards can refer to the same figure.
 */
#include "pdf/layout/graphics/DrawingBlocks.h"

#include "core/office/OfficeTransform.h"
#include "pdf/layout/graphics/DrawingFlowBox.h"
#include "pdf/layout/graphics/DrawingMarkedContent.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/shapes/ShapeGeometry.h"
#include "pdf/layout/passes/FixedFlowPlacement.h"

namespace marlune::pdf {

// The result refers either to the block's own scene or to the one held by fitted, so both must
// outlive its use.
const core::drawing::OfficeDrawing& ResolveDrawingFlowScene(
    const DrawingBlock& block, const PdfDrawingStyle& style, double frameWidth,
    std::unique_ptr<core::drawing::OfficeDrawing>& fitted) {
  const core::drawing::OfficeDrawing& scene = block.Drawing();
  const DrawingFlowBox box = ResolveDrawingFlowBox(block, frameWidth, style);
  // Exact comparison works because the flow box hands back the scene's own width untouched when
  // nothing is fitted.
  if (box.Width == scene.Width()) return scene;
  // One factor serves both axes: a scene 500 wide in a frame of 250 is scaled by 0.5.
  const double scale = box.Width / scene.Width();
  fitted = std::make_unique<core::drawing::OfficeDrawing>(box.Width, box.Height);
  fitted->AddEffectDrawing(scene, 1, core::OfficeTransform::Scale(scale, scale));
  return *fitted;
}

std::optional<std::int32_t> DrawDrawingAt(LayoutContext& context, const DrawingBlock& block,
                                          const PdfDrawingStyle& style, double left, double frameWidth,
                                          double top) {
  std::unique_ptr<core::drawing::OfficeDrawing> fitted;
  const core::drawing::OfficeDrawing& scene = ResolveDrawingFlowScene(block, style, frameWidth, fitted);
  const double x = GetAlignedObjectX(style.Align(), scene.Width(), frameWidth, left);
  // Accessibility is judged on the block's own drawing, since the fitted scene is only a wrapper
  // around it.
  const DrawingMarkedContentScope figure(context, style,
                                         !ChildImagesOwnDrawingAccessibility(block.Drawing(), style), &block);
  // An artifact counts here even when its scope opened nothing, as happens in untagged output.
  const NestedMarkedContentScope nested(context, figure.Opened() || style.IsArtifact());
  DrawDrawingElements(context, scene, x, top);
  return figure.StructureIndex();
}

std::optional<std::int32_t> DrawShapeAt(LayoutContext& context, const ShapeBlock& block,
                                        const PdfDrawingStyle& style, double left, double frameWidth,
                                        double top) {
  const core::drawing::OfficeShape& shape = block.Shape();
  const double x = GetAlignedObjectX(style.Align(), shape.Width(), frameWidth, left);
  const DrawingMarkedContentScope figure(context, style, true, &block);
  // Page y grows upwards, so the shape's bottom edge is its top minus its height.
  DrawShapeGeometryAt(context, shape, x, top - shape.Height());
  return figure.StructureIndex();
}

}  // namespace marlune::pdf
