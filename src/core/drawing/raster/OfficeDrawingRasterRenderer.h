#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {

// Paints a scene into pixels with cairo's image backend, which rasterises in
// fixed-point integers. So far it paints the coverage of shape elements with
// solid fills (under the shape's fill rule) and solid strokes (the stroke's
// fill pieces under the non-zero rule); other elements are not painted yet.
class OfficeDrawingRasterRenderer {
 public:
  // One byte of coverage per pixel, row by row: the alpha the scene leaves,
  // at pixelsPerUnit pixels per scene unit.
  static std::vector<std::uint8_t> RenderCoverage(const OfficeDrawing& scene, double pixelsPerUnit,
                                                  std::int32_t pixelWidth, std::int32_t pixelHeight,
                                                  const CancellationToken* cancellation);
};

}  // namespace marlune::core::drawing
