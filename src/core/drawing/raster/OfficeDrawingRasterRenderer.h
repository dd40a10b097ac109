#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {

// Paints a scene into pixels with cairo's image backend, which rasterises in
// fixed-point integers. The coverage raster paints the alpha of shape
// elements with solid fills (under the shape's fill rule) and solid strokes
// (the stroke's fill pieces under the non-zero rule). The colour raster
// paints shapes with solid and gradient paint, clipped groups, and effect
// groups with their opacity, transform and soft mask, and plain and rich
// text laid out in their frames as filled glyph outlines with their
// highlights, drawn tab leaders and decorations; pictures are not painted.
class OfficeDrawingRasterRenderer {
 public:
  // One byte of coverage per pixel, row by row: the alpha the scene leaves,
  // at pixelsPerUnit pixels per scene unit.
  static std::vector<std::uint8_t> RenderCoverage(const OfficeDrawing& scene, double pixelsPerUnit,
                                                  std::int32_t pixelWidth, std::int32_t pixelHeight,
                                                  const CancellationToken* cancellation);
  // The scene as a PNG at `scale` pixels per scene unit, scaled down so
  // that the pixel count stays within the budget and no side exceeds
  // 32,767 pixels (at least 1 × 1).
  static std::vector<std::uint8_t> ToPng(const OfficeDrawing& scene, double scale, std::int64_t pixelBudget,
                                         const CancellationToken& cancellation);
};

}  // namespace marlune::core::drawing
