#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "core/drawing/svg/SvgImporter.h"
#include "core/images/codecs/PngCodec.h"

namespace marlune::core::drawing::svg {
namespace {

struct Ink {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  int Pixels = 0;
};

// The red ink of the picture rendered at one pixel per point; the PNG is
// kept in the test folder to be looked at.
Ink RedInkOf(const std::string& svg, const std::string& name) {
  const SvgImportResult imported =
      ImportSvg(std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()), nullptr);
  EXPECT_TRUE(imported.Drawing) << imported.Refusal;
  Ink ink;
  if (!imported.Drawing) return ink;
  const std::vector<std::uint8_t> png =
      OfficeDrawingRasterRenderer::ToPng(*imported.Drawing, 1, 16'000'000, {});
  std::ofstream(::testing::TempDir() + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const auto decoded = images::PngCodec::Decode(png, 1'000'000, 0, {});
  EXPECT_TRUE(decoded);
  if (!decoded) return ink;
  for (int y = 0; y < decoded->Height(); ++y) {
    for (int x = 0; x < decoded->Width(); ++x) {
      const OfficeColor pixel = decoded->GetPixel(x, y);
      if (pixel.A() < 128 || pixel.R() < 200 || pixel.G() > 60) continue;
      ++ink.Pixels;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
    }
  }
  return ink;
}

const std::string kOpen = R"X(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120">)X";

TEST(SvgTextRaster, TheWordsOfAnSvgStandWhereTheyArePlacedInItsPixels) {
  // 20 px capitals from (20, 40) px: from 15 pt across, standing on 30 pt.
  const Ink line = RedInkOf(kOpen + R"X(<rect width="200" height="120" fill="white"/>)X"
                                    R"X(<text x="20" y="40" font-family="sans-serif" font-size="20" )X"
                                    R"X(fill="red">HEH</text></svg>)X",
                            "svg-text-line.png");
  ASSERT_GT(line.Pixels, 60) << "the words are drawn";
  EXPECT_NEAR(line.Left, 15, 2);
  EXPECT_NEAR(line.Bottom, 30, 3);
  EXPECT_NEAR(line.Bottom - line.Top, 0.72 * 15, 2.5) << "capitals of a 15 pt face";
  EXPECT_GT(line.Right - line.Left, 1.6 * 15) << "three capitals";

  // Turned a quarter clockwise about its start, the same line runs down.
  const Ink turned = RedInkOf(kOpen + R"X(<text transform="rotate(90 100 20)" x="100" y="20" )X"
                                      R"X(font-size="20" fill="red">HEH</text></svg>)X",
                              "svg-text-turned.png");
  ASSERT_GT(turned.Pixels, 60);
  EXPECT_GT(turned.Bottom - turned.Top, 1.6 * 15);
  EXPECT_LT(turned.Right - turned.Left, 15);
  EXPECT_NEAR(turned.Top, 15, 2);
  EXPECT_GE(turned.Left, 74) << "right of the turning point, the side the capitals stood on";
}

}  // namespace
}  // namespace marlune::core::drawing::svg
