/*
 * Checks shaped text that is prepared once and then measured, sliced and turned into outlines. A
 * fixture loads one installed font and builds shaping results by hand, so the tests control which
 * glyph stands for which source text. Creation refuses results whose glyphs do not cover the text
 * exactly once and in order. Slicing and measuring then rely on that mapping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/FontFixture.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "core/text/layout/ArgumentFailure.h"

using marlune::core::fonts::OfficeTrueTypeFont;
using marlune::core::text::OfficePreparedTextShaping;
using marlune::core::text::OfficeShapedGlyph;
using marlune::core::text::OfficeTextDirection;
using marlune::core::text::OfficeTextShapingResult;
using marlune::testing::ArgumentFailure;

namespace {

// One hand-made glyph: the source text it stands for, where that text starts, and the start of its
// cluster. Empty text marks a continuation, a further glyph for text that is already covered.
struct Glyph {
  std::u16string text;
  std::int32_t index;
  std::int32_t cluster;
};

class PreparedShaping : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = OfficeTrueTypeFont::TryLoad(
        marlune::test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf"));
    // A skip in SetUp keeps the test body from running, so the tests can use font_ without
    // checking it.
    if (!font_) GTEST_SKIP() << "Liberation Sans is not installed";
  }

  std::int32_t GlyphOf(char32_t character) const { return font_->Outlines().GlyphIndex(character); }

  // Glyphs of the letters they stand for (a continuation: the first letter
  // of its cluster), with explicit cluster starts.
  OfficePreparedTextShaping::Prepared Prepare(std::u16string text, const std::vector<Glyph>& glyphs) const {
    std::vector<OfficeShapedGlyph> shaped;
    std::vector<std::int32_t> clusters;
    for (const Glyph& glyph : glyphs) {
      // The glyph is chosen from the first code unit of the cluster, whatever text it stands for.
      // The "fi" ligature is therefore drawn with the glyph of f, and its width below is that of
      // an f.
      std::int32_t id = GlyphOf(text[static_cast<std::size_t>(glyph.cluster)]);
      // Half a surrogate pair has no glyph of its own. The question mark gives such a case a real
      // glyph id, so the source mapping is what gets tested.
      if (id == 0) id = GlyphOf(U'?');
      shaped.push_back(
          glyph.text.empty()
              ? OfficeShapedGlyph::CreateUnicodeContinuation(id, glyph.index, 0, 0)
              : OfficeShapedGlyph::CreatePositionedUsingNominalAdvance(id, glyph.text, glyph.index, 0, 0));
      clusters.push_back(glyph.cluster);
    }
    return OfficePreparedTextShaping::Create(
        font_, u"Test", std::move(text),
        OfficeTextShapingResult(std::move(shaped), std::move(clusters), OfficeTextDirection::LeftToRight,
                                std::nullopt));
  }

  OfficeTrueTypeFont::Face font_;
};

TEST_F(PreparedShaping, ALigatureIsOneClusterThatCannotBeCut) {
  const auto fi = Prepare(u"fi", {{u"fi", 0, 0}});
  OfficePreparedTextShaping::Prepared slice;
  // The arguments are start and length. Cutting between f and i is refused from either side, and
  // so is an empty slice; the whole range gives back a value equal to the original.
  EXPECT_FALSE(fi->TrySlice(0, 1, slice));
  EXPECT_FALSE(fi->TrySlice(1, 1, slice));
  EXPECT_FALSE(fi->TrySlice(0, 0, slice));
  ASSERT_TRUE(fi->TrySlice(0, 2, slice));
  EXPECT_EQ(slice, fi);
  // The font has 2048 units per em, so at 20.48 points one unit measures 20.48 / 2048 = 0.01.
  EXPECT_DOUBLE_EQ(fi->Measure(20.48), font_->Outlines().AdvanceWidth(GlyphOf(U'f')) * 0.01);
}

TEST_F(PreparedShaping, SlicesMeasureTheirOwnGlyphs) {
  const auto text = Prepare(u"AVA", {{u"A", 0, 0}, {u"V", 1, 1}, {u"A", 2, 2}});
  const double a = font_->Outlines().AdvanceWidth(GlyphOf(U'A')) * 0.01;
  const double v = font_->Outlines().AdvanceWidth(GlyphOf(U'V')) * 0.01;
  EXPECT_DOUBLE_EQ(text->Measure(20.48), a + v + a);
  OfficePreparedTextShaping::Prepared slice;
  ASSERT_TRUE(text->TrySlice(1, 2, slice));
  EXPECT_EQ(slice->Text(), u"VA");
  // Text positions are rebased to the slice: V stood at 1 in "AVA" and stands at 0 in "VA".
  EXPECT_EQ(slice->Result().Glyphs()[0].TextIndex(), 0);
  EXPECT_DOUBLE_EQ(slice->Measure(20.48), v + a);
  // Start 2 with length 2 would end at 4, past the three letters.
  EXPECT_FALSE(text->TrySlice(2, 2, slice));
  EXPECT_FALSE(text->TrySlice(-1, 1, slice));
}

TEST_F(PreparedShaping, ResultsThatDoNotMapTheirTextAreRefused) {
  struct Case {
    std::u16string text;
    std::vector<Glyph> glyphs;
    std::string failure;
  };
  // In order, the glyph lists return to cluster 0 after cluster 1, leave b uncovered, cover b
  // twice, split a surrogate pair, claim a b where the source has an a, place position 1 in both
  // cluster 0 and cluster 1, and contain a line break. Each list is meant to break one rule, as
  // the expected message shows which check answered.
  const std::vector<Case> cases = {
      {u"ab",
       {{u"a", 0, 0}, {u"b", 1, 1}, {u"", 0, 0}},
       "result: Prepared shaping requires contiguous glyphs within each cluster."},
      {u"ab", {{u"a", 0, 0}}, "result: Prepared shaping omits logical source coverage."},
      {u"ab", {{u"ab", 0, 0}, {u"b", 1, 0}}, "result: Prepared shaping repeats logical source coverage."},
      {u"\U0001F600",
       {{u"\xD83D", 0, 0}, {u"\xDE00", 1, 1}},
       "result: Prepared shaping splits a source scalar."},
      {u"ab",
       {{u"b", 0, 0}, {u"b", 1, 1}},
       "result: Prepared shaping has an invalid horizontal source mapping."},
      {u"ab",
       {{u"a", 0, 0}, {u"b", 1, 0}, {u"", 1, 1}},
       "result: Prepared shaping maps text across distinct clusters."},
      {u"a\nb",
       {{u"a\nb", 0, 0}},
       "result: Prepared shaping requires nonempty horizontal text and a bounded font program."},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentFailure([&] { Prepare(c.text, c.glyphs); }), c.failure);
  // The first six characters hold the parameter name; the wording after it is left open.
  EXPECT_EQ(ArgumentFailure([] { OfficePreparedTextShaping::ValidateSize(0); }).substr(0, 6), "size: ");
}

TEST_F(PreparedShaping, ContoursArePlacedOnTheBaselineWithinTheirBudget) {
  // At 20.48 pt a font unit of Liberation Sans is 0.01 pt; "H" spans x 168
  // to 1312 and rises 1409 units. The second "H" starts one advance on.
  const auto text = Prepare(u"HH", {{u"H", 0, 0}, {u"H", 1, 1}});
  const double advance = font_->Outlines().AdvanceWidth(GlyphOf(U'H')) * 0.01;
  const auto contours = text->GetContours(10, 20, 20.48, 1000, marlune::core::CancellationToken());
  // The extremes start far outside the drawing, so the first point replaces all four.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  std::size_t points = 0;
  for (const auto& contour : contours) {
    for (const auto& point : contour) {
      left = std::min(left, point.X);
      right = std::max(right, point.X);
      top = std::min(top, point.Y);
      bottom = std::max(bottom, point.Y);
    }
    points += contour.size();
  }
  EXPECT_NEAR(left, 10 + 1.68, 1e-9);
  EXPECT_NEAR(right, 10 + advance + 13.12, 1e-9);
  // Y grows downwards, so the top of the letter is the baseline minus its height, 20 - 14.09 =
  // 5.91, and its feet rest on 20.
  EXPECT_NEAR(top, 20 - 14.09, 1e-9);
  EXPECT_NEAR(bottom, 20, 1e-9);

  try {
    // The budget is one point short of what was counted above at another size, which relies on the
    // number of points not depending on the size. Exceeding a budget is an InvalidOperationError,
    // whereas a budget of zero is refused as an argument.
    text->GetContours(0, 0, 12, points - 1, marlune::core::CancellationToken());
    ADD_FAILURE() << "expected the point budget to be exceeded";
  } catch (const marlune::core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Font outline expansion exceeded the configured point budget.");
  }
  EXPECT_EQ(ArgumentFailure([&] {
              text->GetContours(0, 0, 12, 0, marlune::core::CancellationToken());
            }).substr(0, 19),
            "maximumPointCount: ");
}

}  // namespace
