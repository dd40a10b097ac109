/*
 * Checks the shapes painted for line-style tab leaders: dots, dashes, solid and double lines, and
 * waves. Draw calls OfficeTextTabLineLeaderLayout::Create with its own copy of a budget and keeps
 * both the paint and the flag saying that something was cut. Spans reduces the polygons to
 * horizontal extents for comparison. Tests that follow the budget from one call to the next call
 * Create directly, because it takes marks out of the budget it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/drawing/OfficeShape.h"
#include "core/text/layout/tabs/OfficeTextTabLineLeaderLayout.h"

using marlune::core::CancellationSource;
using marlune::core::OfficeColor;
using marlune::core::OperationCanceledError;
using marlune::core::drawing::OfficeShapeKind;
using marlune::core::text::OfficeTextTabLeaderBudget;
using marlune::core::text::OfficeTextTabLineLeader;
using marlune::core::text::OfficeTextTabLineLeaderLayout;
using marlune::core::text::OfficeTextTabLineLeaderPaint;
using marlune::core::text::OfficeTextTabLineLeaderStyle;

namespace office_text_tab_line_leader_layout_test {

namespace {

const OfficeColor kBlack(0, 0, 0);

OfficeTextTabLineLeader Leader(OfficeTextTabLineLeaderStyle style, double points, bool doubleLine = false,
                               std::optional<OfficeColor> color = std::nullopt) {
  // Thickness is stored as a whole number of 1/12700 points, hence the rounding.
  return {style, doubleLine, static_cast<std::int64_t>(std::llround(points * 12700)), 0.05, color};
}

// An empty paint alone does not tell whether there was nothing to draw or drawing was given up;
// cut separates the two.
struct Drawn {
  std::optional<OfficeTextTabLineLeaderPaint> paint;
  bool cut = false;
};

// The budget is taken by value, so the caller's copy is left as it was.
Drawn Draw(const OfficeTextTabLineLeader& leader, double advance, double fontSize,
           OfficeTextTabLeaderBudget budget = {}) {
  Drawn drawn;
  drawn.paint =
      OfficeTextTabLineLeaderLayout::Create(&leader, budget, advance, fontSize, kBlack, nullptr, drawn.cut);
  return drawn;
}

// (left, right) of each polygon.
std::vector<std::pair<double, double>> Spans(const OfficeTextTabLineLeaderPaint& paint) {
  std::vector<std::pair<double, double>> spans;
  for (const auto& polygon : paint.Shapes()) {
    // Opposite infinities let the first point set both edges.
    double left = INFINITY, right = -INFINITY;
    for (const auto& point : polygon) {
      left = std::min(left, point.X);
      right = std::max(right, point.X);
    }
    spans.emplace_back(left, right);
  }
  return spans;
}

}  // namespace

TEST(OfficeTextTabLineLeaderLayout, PatternsFitTheGap) {
  using Span = std::pair<double, double>;
  // At thickness 1 a dot is 1 long, a dash 4 and a long dash 8, with 3 between them. A dot that
  // does not fit whole is dropped: the third would end at 9, past 8.5. A dash is shortened
  // instead: the second would run from 7 to 11 and ends at 10.
  const struct {
    OfficeTextTabLineLeaderStyle style;
    double advance;
    std::vector<Span> spans;
  } cases[] = {
      {OfficeTextTabLineLeaderStyle::Dotted, 10, {{0, 1}, {4, 5}, {8, 9}}},
      {OfficeTextTabLineLeaderStyle::Dotted, 8.5, {{0, 1}, {4, 5}}},
      {OfficeTextTabLineLeaderStyle::Dash, 10, {{0, 4}, {7, 10}}},
      {OfficeTextTabLineLeaderStyle::LongDash, 14, {{0, 8}, {11, 14}}},
      {OfficeTextTabLineLeaderStyle::DotDash, 12, {{0, 1}, {4, 8}, {11, 12}}},
      {OfficeTextTabLineLeaderStyle::Solid, 7, {{0, 7}}},
  };
  for (const auto& c : cases) {
    const Drawn drawn = Draw(Leader(c.style, 1), c.advance, 10);
    ASSERT_TRUE(drawn.paint) << static_cast<int>(c.style);
    EXPECT_FALSE(drawn.cut);
    const auto spans = Spans(*drawn.paint);
    // Must stop the test on a mismatch, since the loop below indexes both lists.
    ASSERT_EQ(spans.size(), c.spans.size()) << static_cast<int>(c.style) << " in " << c.advance;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_NEAR(spans[i].first, c.spans[i].first, 1e-9);
      EXPECT_NEAR(spans[i].second, c.spans[i].second, 1e-9);
    }
  }
}

TEST(OfficeTextTabLineLeaderLayout, DoubleRowsSitAroundTheUnderlinePosition) {
  const Drawn drawn = Draw(Leader(OfficeTextTabLineLeaderStyle::Solid, 1, true), 20, 10);
  ASSERT_TRUE(drawn.paint);
  ASSERT_EQ(drawn.paint->Shapes().size(), 2u);
  // Two rows 1 thick with 1 between them span 3, centred on 1, a tenth of the font size: from -0.5
  // to 2.5.
  EXPECT_DOUBLE_EQ(drawn.paint->Top(), -0.5);
  EXPECT_DOUBLE_EQ(drawn.paint->Bottom(), 2.5);
  EXPECT_EQ(drawn.paint->Left(), 0);
  EXPECT_EQ(drawn.paint->Right(), 20);
  const auto shape = drawn.paint->ToShape();
  EXPECT_EQ(shape.Kind(), OfficeShapeKind::Path);
  // Five path commands for each of the two rectangles.
  EXPECT_EQ(shape.PathCommands().size(), 10u);
  EXPECT_EQ(shape.FillColor, kBlack);
  // The rows are filled polygons, so the shape carries no stroke.
  EXPECT_FALSE(shape.StrokeColor.has_value());
  EXPECT_EQ(shape.StrokeWidth, 0);
}

TEST(OfficeTextTabLineLeaderLayout, WaveStepsWithinItsAmplitude) {
  // Thickness 0.5 at 12 pt: amplitude 1, wavelength 4.8, a point every 0.3.
  const Drawn drawn = Draw(Leader(OfficeTextTabLineLeaderStyle::Wave, 0.5), 4.8 + 0.5, 12);
  ASSERT_TRUE(drawn.paint);
  EXPECT_FALSE(drawn.cut);
  // A tenth of the font size of 12, the line the wave swings around.
  const double row = 1.2;
  // The loose tolerance is there because the wave is made of straight steps, whose outline only
  // approximates the curve.
  EXPECT_NEAR(drawn.paint->Top(), row - 1 - 0.25, 0.02);
  EXPECT_NEAR(drawn.paint->Bottom(), row + 1 + 0.25, 0.02);
  EXPECT_GE(drawn.paint->Left(), 0);
  EXPECT_LE(drawn.paint->Right(), 4.8 + 0.5);
  // 16 steps of 8 marks fit 128 marks; one mark fewer cuts the wave.
  OfficeTextTabLeaderBudget tight{0, 16 * 8 - 1, true};
  const Drawn cut = Draw(Leader(OfficeTextTabLineLeaderStyle::Wave, 0.5), 4.8 + 0.5, 12, tight);
  EXPECT_TRUE(cut.cut);
}

TEST(OfficeTextTabLineLeaderLayout, BudgetAndUnusableInput) {
  OfficeTextTabLeaderBudget budget{0, 10, true};
  bool cut = false;
  const auto solid = Leader(OfficeTextTabLineLeaderStyle::Solid, 1);
  EXPECT_TRUE(OfficeTextTabLineLeaderLayout::Create(&solid, budget, 10, 10, kBlack, nullptr, cut));
  // One solid rectangle costs 4 marks.
  EXPECT_EQ(budget.RemainingLineLeaderMarks, 6);
  const auto dotted = Leader(OfficeTextTabLineLeaderStyle::Dotted, 1);
  // Three dots at 4 marks each need 12 but 6 are left. Nothing is painted and nothing is charged,
  // so a leader that does not fit leaves the budget for others.
  EXPECT_FALSE(OfficeTextTabLineLeaderLayout::Create(&dotted, budget, 10, 10, kBlack, nullptr, cut));
  EXPECT_TRUE(cut);
  EXPECT_EQ(budget.RemainingLineLeaderMarks, 6);

  const struct {
    const char* name;
    OfficeTextTabLineLeader leader;
    double advance;
    double fontSize;
    // Stays false where there is nothing to paint, and is true where the gap or font size cannot
    // be used.
    bool cut;
  } nothing[] = {
      {"transparent", Leader(OfficeTextTabLineLeaderStyle::Solid, 1, false, OfficeColor(0, 0, 0, 0)), 10, 10,
       false},
      {"no style", Leader(OfficeTextTabLineLeaderStyle::None, 1), 10, 10, false},
      {"no gap", Leader(OfficeTextTabLineLeaderStyle::Solid, 1), 0, 10, false},
      {"no font size", Leader(OfficeTextTabLineLeaderStyle::Solid, 1), 10, 0, true},
      {"an infinite gap", Leader(OfficeTextTabLineLeaderStyle::Solid, 1), INFINITY, 10, true},
      {"a wave no wider than its line", Leader(OfficeTextTabLineLeaderStyle::Wave, 1), 1, 10, false},
  };
  for (const auto& c : nothing) {
    const Drawn drawn = Draw(c.leader, c.advance, c.fontSize);
    EXPECT_FALSE(drawn.paint) << c.name;
    EXPECT_EQ(drawn.cut, c.cut) << c.name;
  }
  // With no marks left not even a single rectangle is painted.
  EXPECT_FALSE(Draw(Leader(OfficeTextTabLineLeaderStyle::Solid, 1), 10, 10, {0, 0, true}).paint);
}

TEST(OfficeTextTabLineLeaderLayout, CancelledTokenRaises) {
  CancellationSource source;
  source.Cancel();
  // Kept in a variable because Create takes the token by address; null, as in the other tests,
  // means no cancellation.
  const auto token = source.Token();
  OfficeTextTabLeaderBudget budget;
  bool cut = false;
  const auto solid = Leader(OfficeTextTabLineLeaderStyle::Solid, 1);
  EXPECT_THROW(OfficeTextTabLineLeaderLayout::Create(&solid, budget, 10, 10, kBlack, &token, cut),
               OperationCanceledError);
}

}  // namespace office_text_tab_line_leader_layout_test
