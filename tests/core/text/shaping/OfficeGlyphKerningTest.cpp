#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/FontFixture.h"
#include "core/text/shaping/HarfBuzzFonts.h"
#include "core/text/shaping/OfficeGlyphKerning.h"

namespace marlune::core::text {
namespace {

class OfficeGlyphKerningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = marlune::test::LoadInstalledFont("dejavu/DejaVuSans.ttf");
    if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed";
  }

  std::int32_t Glyph(char32_t c) const {
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(HarfBuzzFontFor(font_).get(), c, &glyph);
    return static_cast<std::int32_t>(glyph);
  }

  std::optional<std::vector<OfficeGlyphKerning>> Position(const std::u32string& text) const {
    std::vector<std::int32_t> glyphs;
    for (const char32_t c : text) glyphs.push_back(Glyph(c));
    return PositionGlyphKerning(font_, glyphs, std::vector<char32_t>(text.begin(), text.end()), std::nullopt);
  }

  std::shared_ptr<const std::string> font_;
};

TEST_F(OfficeGlyphKerningTest, APairKernsItsFirstGlyphAndNothingElseMoves) {
  const auto kerned = Position(U"AVA");
  ASSERT_TRUE(kerned);
  ASSERT_EQ(kerned->size(), 3u);
  EXPECT_LT((*kerned)[0].AdvanceDelta, 0);
  EXPECT_LT((*kerned)[1].AdvanceDelta, 0);
  EXPECT_EQ((*kerned)[2].AdvanceDelta, 0);
  for (const OfficeGlyphKerning& glyph : *kerned) EXPECT_EQ(glyph.Placement, 0);
  // No pair, no kerning.
  const auto plain = Position(U"oo");
  ASSERT_TRUE(plain);
  for (const OfficeGlyphKerning& glyph : *plain) EXPECT_EQ(glyph.AdvanceDelta, 0);
}

TEST_F(OfficeGlyphKerningTest, GlyphsStayAsGivenAndOddInputGivesNone) {
  // The font's ligatures do not join glyphs given apart.
  const auto separate = Position(U"ffi");
  ASSERT_TRUE(separate);
  EXPECT_EQ(separate->size(), 3u);
  EXPECT_FALSE(PositionGlyphKerning(font_, {}, {}, std::nullopt));
  const std::vector<std::int32_t> outside{Glyph(U'A'), 0x10000};
  EXPECT_FALSE(PositionGlyphKerning(font_, outside, std::vector<char32_t>{U'A', U'B'}, std::nullopt));
  EXPECT_FALSE(PositionGlyphKerning(nullptr, outside, std::vector<char32_t>{U'A', U'B'}, std::nullopt));
}

}  // namespace
}  // namespace marlune::core::text
