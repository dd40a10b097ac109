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
  // The PDF sets this baseline at 30 pt: the last full row of ink is the
  // one above it.
  EXPECT_EQ(line.Bottom, 29) << "on the baseline the PDF sets";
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

// One red word at 40 px on a white picture, in the given text attributes.
Ink WordInk(const std::string& word, const std::string& attributes, const std::string& name) {
  return RedInkOf(kOpen +
                      R"X(<rect width="200" height="120" fill="white"/><text x="10" y="60" )X"
                      R"X(font-size="40" fill="red" )X" +
                      attributes + ">" + word + "</text></svg>",
                  name);
}

TEST(SvgTextRaster, FamiliesWeightsSlantsAndUnderlinesReachThePixels) {
  // A fixed-pitch face gives narrow and wide letters the same advance.
  const Ink monoNarrow = WordInk("iiii", R"X(font-family="monospace")X", "svg-text-mono-i.png");
  const Ink monoWide = WordInk("mmmm", R"X(font-family="monospace")X", "svg-text-mono-m.png");
  EXPECT_NEAR(monoNarrow.Right - monoNarrow.Left, monoWide.Right - monoWide.Left, 0.15 * 30)
      << "monospace is drawn in a fixed-pitch face";
  const Ink sansNarrow = WordInk("iiii", R"X(font-family="sans-serif")X", "svg-text-sans-i.png");
  const Ink sansWide = WordInk("mmmm", R"X(font-family="sans-serif")X", "svg-text-sans-m.png");
  EXPECT_LT(sansNarrow.Right - sansNarrow.Left, 0.5 * (sansWide.Right - sansWide.Left));

  // A serif capital I carries feet as wide as a sans one is tall-thin.
  const Ink serifI = WordInk("I", R"X(font-family="serif")X", "svg-text-serif-I.png");
  const Ink sansI = WordInk("I", R"X(font-family="Arial, sans-serif")X", "svg-text-sans-I.png");
  EXPECT_GT(serifI.Right - serifI.Left, 2 * (sansI.Right - sansI.Left)) << "serif is drawn in a serif face";

  const Ink bold = WordInk("HEH", R"X(font-weight="bold")X", "svg-text-bold.png");
  const Ink regular = WordInk("HEH", "", "svg-text-regular.png");
  EXPECT_GT(bold.Pixels, regular.Pixels * 13 / 10) << "bold text is drawn heavier";

  // An upright I has its ink in one column band; a slanted one leans right.
  const Ink italicI =
      WordInk("I", R"X(font-family="sans-serif" font-style="italic")X", "svg-text-italic.png");
  EXPECT_GT(italicI.Right - italicI.Left, 2 * (sansI.Right - sansI.Left)) << "italic text leans";

  // An underline joins the letters across the space between them.
  const Ink spaced = WordInk("T T", "", "svg-text-spaced.png");
  const Ink underlined = WordInk("T T", R"X(text-decoration="underline")X", "svg-text-underline.png");
  EXPECT_GT(underlined.Pixels, spaced.Pixels + (spaced.Right - spaced.Left) * 8 / 10)
      << "the underline runs under the whole line";
}

}  // namespace
}  // namespace marlune::core::drawing::svg
