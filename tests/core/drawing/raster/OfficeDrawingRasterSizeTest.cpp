#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"

namespace marlune::core::drawing {
namespace {

std::uint32_t BigEndianAt(const std::vector<std::uint8_t>& png, std::size_t at) {
  return static_cast<std::uint32_t>(png[at]) << 24 | static_cast<std::uint32_t>(png[at + 1]) << 16 |
         static_cast<std::uint32_t>(png[at + 2]) << 8 | png[at + 3];
}

// The raster keeps the pixel budget and the surface's side limit whatever
// the scene claims; extreme shapes (an SVG 3e17 units wide and 290 high)
// once reached the int conversion of the raster size out of range.
TEST(OfficeDrawingRasterSize, StaysWithinTheBudgetAndTheSideLimit) {
  const struct {
    double Width, Height, Scale;
    std::int64_t Budget;
    std::uint32_t PixelWidth, PixelHeight;
  } cases[] = {
      {100, 50, 2, 1'000'000, 200, 100},     {400, 400, 1, 10'000, 100, 100},
      {3e17, 290, 1, 10'000, 10'000, 1},     {290, 3.1e9, 1, 16'000'000, 1, 32'767},
      {3e17, 290, 1, 16'000'000, 32'767, 1}, {1e300, 1e300, 1, 10'000, 1, 1},
  };
  for (const auto& c : cases) {
    OfficeDrawing scene(c.Width, c.Height);
    const std::vector<std::uint8_t> png = OfficeDrawingRasterRenderer::ToPng(scene, c.Scale, c.Budget, {});
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(BigEndianAt(png, 16), c.PixelWidth) << c.Width << " x " << c.Height;
    EXPECT_EQ(BigEndianAt(png, 20), c.PixelHeight) << c.Width << " x " << c.Height;
  }
}

}  // namespace
}  // namespace marlune::core::drawing
