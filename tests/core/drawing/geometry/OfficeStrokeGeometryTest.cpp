#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Cap = OfficeStrokeLineCap;
using Join = OfficeStrokeLineJoin;
using Stroke = OfficeStrokeGeometry;

std::vector<OfficeStrokePiece> Outline(std::vector<OfficePoint> points, Cap cap, Join join,
                                       double miterLimit = 4, double width = 2) {
  std::vector<OfficeStrokePiece> pieces;
  OfficeRasterStroker::AppendOutline(points, cap, width, join, miterLimit, 4, pieces, nullptr, nullptr);
  return pieces;
}

std::vector<OfficeStrokePiece> Dashed(std::vector<OfficeFlattenedPathContour> contours,
                                      std::vector<double> dashes, Cap cap = Cap::Round,
                                      Stroke::ClipRectangle clip = {}, double offset = 0) {
  return Stroke::Create(contours, cap, 2, Join::Round, 4, dashes, offset, 4, clip, nullptr, nullptr, false);
}

double SignedArea(const OfficeStrokePiece& piece) {
  double area = 0;
  for (std::size_t i = 0, j = piece.size() - 1; i < piece.size(); j = i++) {
    area += piece[j].X * piece[i].Y - piece[i].X * piece[j].Y;
  }
  return area / 2;
}

TEST(OfficeRasterStroker, JoinsAndCaps) {
  // A right angle: 1/c = √2 ≈ 1.414 decides between miter point and bevel.
  const std::vector<OfficePoint> corner{{0, 0}, {10, 0}, {10, 10}};
  auto mitred = Outline(corner, Cap::Flat, Join::Miter, 1.5);
  auto bevelled = Outline(corner, Cap::Flat, Join::Miter, 1.4);
  ASSERT_EQ(mitred.size(), 3u);
  ASSERT_EQ(bevelled.size(), 3u);
  EXPECT_EQ(mitred[2].size(), 4u);
  EXPECT_NEAR(std::max({mitred[2][0].X, mitred[2][1].X, mitred[2][2].X, mitred[2][3].X}), 11, 1e-12);
  EXPECT_EQ(bevelled[2].size(), 3u);
  // A reversing polyline: a half disc at the turn only with round joins.
  const std::vector<OfficePoint> reversing{{0, 0}, {10, 0}, {5, 0}};
  EXPECT_EQ(Outline(reversing, Cap::Flat, Join::Round).size(), 3u);
  EXPECT_EQ(Outline(reversing, Cap::Flat, Join::Miter).size(), 2u);
  EXPECT_EQ(Outline(reversing, Cap::Flat, Join::Bevel).size(), 2u);
  // Joins outside the enumeration behave as bevels.
  EXPECT_EQ(Outline(corner, Cap::Flat, static_cast<Join>(7))[2].size(), 3u);
  // All points equal: a dot shaped by the cap.
  const std::vector<OfficePoint> dot{{5, 5}, {5, 5}, {5, 5 + 1e-7}};
  auto disc = Outline(dot, Cap::Round, Join::Round);
  ASSERT_EQ(disc.size(), 2u);
  EXPECT_NEAR(SignedArea(disc[0]) + SignedArea(disc[1]), std::numbers::pi,
              0.06);  // two ten-segment half discs
  auto square = Outline(dot, Cap::Square, Join::Round);
  ASSERT_EQ(square.size(), 2u);
  EXPECT_DOUBLE_EQ(SignedArea(square[0]) + SignedArea(square[1]), 4);
  EXPECT_TRUE(Outline(dot, Cap::Flat, Join::Round).empty());
  EXPECT_TRUE(Outline(corner, Cap::Round, Join::Round, 4, 0).empty());
  EXPECT_TRUE(Outline(corner, Cap::Round, Join::Round, 4, INFINITY).empty());
  // A closed square gets four joins and no caps; without its repeated point it is open.
  const std::vector<OfficePoint> closed{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  EXPECT_EQ(Outline(closed, Cap::Round, Join::Bevel).size(), 8u);
  EXPECT_EQ(Outline(std::vector(closed.begin(), closed.end() - 1), Cap::Round, Join::Bevel).size(),
            3u + 2u + 2u);
  for (const auto& piece : Outline(closed, Cap::Round, Join::Round)) EXPECT_GT(SignedArea(piece), 0);
}

TEST(OfficeStrokeGeometry, SolidAndDashedOutlinesHaveExactPieceCounts) {
  auto ellipse = Stroke::FlattenShape(OfficeShape::Ellipse(100, 50), 1000, false, 4);
  ASSERT_EQ(ellipse[0].Points.size(), 141u);
  EXPECT_EQ(Dashed(ellipse, {}).size(), 282u);  // 141 segments, 141 joins
  // 300 along the outline in 25 dashes of [8, 4]: two cross the corners at 100
  // and 150 and have a join besides their segment and caps.
  auto rectangle = Stroke::FlattenShape(OfficeShape::Rectangle(100, 50), 1000, false, 4);
  EXPECT_EQ(Dashed(rectangle, {8, 4}).size(), 23u * 3 + 2 * 5);
  // A dash across the start of a closed square stays one run, turning the
  // corner: its last 3 units end the outline and its first 3 begin it.
  auto square = Stroke::FlattenShape(OfficeShape::Rectangle(10, 10), 1000, false, 4);
  EXPECT_EQ(Dashed(square, {6, 34}, Cap::Flat, {}, 3).size(), 3u);  // two segments and their join
  // Zero-length dashes are dots.
  OfficeFlattenedPathContour line{{{0, 0}, {20, 0}}, false};
  auto dots = Dashed({line}, {0, 4});
  EXPECT_EQ(dots.size(), 2u * 5);  // dots at 0, 4, ... 16, each two half discs
}

TEST(OfficeStrokeGeometry, ClippedSegmentsKeepTheDashPhase) {
  // The clip [0, 100]² is widened by 5 for a stroke 2 wide with miter limit
  // 4. The first segment lies wholly outside and the second starts outside:
  // no run for either stretch, but the dashes inside fall where they fall
  // when nothing is clipped.
  OfficeFlattenedPathContour detour{{{-100, 50}, {-90, 50}, {10, 50}}, false};
  OfficeFlattenedPathContour whole{{{-100, 50}, {-90, 50}, {10, 50}}, false};
  Stroke::ClipRectangle clip{0, 0, 100, 100};
  auto clipped = Dashed({detour}, {3, 4}, Cap::Flat, clip);
  auto unclipped = Dashed({whole}, {3, 4}, Cap::Flat);
  ASSERT_EQ(clipped.size(), 2u);  // the dashes over x = -2 ... 1 and 5 ... 8
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& a = clipped[i];
    const auto& b = unclipped[unclipped.size() - 2 + i];
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t j = 0; j < a.size(); ++j) {
      EXPECT_NEAR(a[j].X, b[j].X, 1e-12);
      EXPECT_NEAR(a[j].Y, b[j].Y, 1e-12);
    }
  }
  OfficeFlattenedPathContour outside{{{-1000, 0}, {-1000, 50}}, false};
  EXPECT_TRUE(Dashed({outside}, {3, 4}, Cap::Flat, clip).empty());
}

TEST(OfficeStrokeGeometry, BudgetsAndLimits) {
  OfficeFlattenedPathContour line{{{0, 0}, {100, 0}}, false};
  OfficeStrokePointBudget tight(5);
  try {
    Stroke::Create(std::vector{line}, Cap::Round, 2, Join::Round, 4, {}, 0, 4, {}, &tight, nullptr, false);
    ADD_FAILURE();
  } catch (const NotSupportedError& e) {
    EXPECT_STREQ(e.what(), "Stroke projection exceeds the point limit.");
  }
  OfficeStrokePointBudget counted(6);
  const std::vector<double> three{1, 1, 1};
  EXPECT_THROW(Stroke::Create(std::vector{line}, Cap::Flat, 2, Join::Round, 4, three, 0, 4, {}, &counted,
                              nullptr, false),
               NotSupportedError);  // 6 for the pattern, then the contour's points
  EXPECT_EQ(counted.Remaining(), 0);
  // 100,001 dash steps: entries of 0.125 along 12,500.125 units.
  OfficeFlattenedPathContour longLine{{{0, 0}, {12'500.125, 0}}, false};
  OfficeStrokePointBudget large(100'000'000);
  try {
    Stroke::Create(std::vector{longLine}, Cap::Flat, 0.1, Join::Bevel, 4, std::vector{0.125, 0.125}, 0, 4, {},
                   &large, nullptr, false);
    ADD_FAILURE();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "The visible stroke exceeds the dash-piece limit.");
  }
  OfficeFlattenedPathContour shorter{{{0, 0}, {12'500, 0}}, false};
  EXPECT_EQ(Stroke::Create(std::vector{shorter}, Cap::Flat, 0.1, Join::Bevel, 4, std::vector{0.125, 0.125}, 0,
                           4, {}, &large, nullptr, false)
                .size(),
            50'000u);
  EXPECT_TRUE(Dashed({line}, {}, Cap::Round, {}).size() == 3u);
  EXPECT_THROW(Stroke::FlattenShape(OfficeShape::Ellipse(100, 50), 140, false, 4), InvalidOperationError);
  CancellationSource source;
  source.Cancel();
  CancellationToken token = source.Token();
  EXPECT_THROW(
      Stroke::Create(std::vector{line}, Cap::Flat, 2, Join::Round, 4, {}, 0, 4, {}, nullptr, &token, false),
      OperationCanceledError);
}

TEST(OfficeStrokeGeometry, RoundingNeverStallsTheDashWalk) {
  // At 7.2 along the first segment a dash of 1 ends an ulp short of its
  // length in floating point; the walk must still move on to the gap.
  OfficeFlattenedPathContour zigzag{{{0, 0}, {10, 3}, {2, 8}, {12, 14}, {0, 20}}, false};
  EXPECT_EQ(Dashed({zigzag}, {1, 1.5}, Cap::Flat, {}, 0.3).size(), 23u);
}

TEST(OfficeStrokeGeometry, PatternArithmetic) {
  EXPECT_TRUE(Stroke::NormalizeDashPattern(std::vector{0.0, 0.0}).empty());
  EXPECT_TRUE(Stroke::NormalizeDashPattern(std::vector{2.0, -1.0}).empty());
  EXPECT_EQ(Stroke::NormalizeDashPattern(std::vector{5.0}), (std::vector{5.0, 5.0}));
  EXPECT_EQ(Stroke::NormalizeDashPattern(std::vector{4.0, 1.0, 2.0}),
            (std::vector{4.0, 1.0, 2.0, 4.0, 1.0, 2.0}));
  EXPECT_EQ(Stroke::NormalizeRasterDashPattern(std::vector{0.1, 0.3}, 0.25), (std::vector{0.25, 0.75}));
  EXPECT_EQ(Stroke::NormalizeRasterDashPattern(std::vector{1.0, 2.0}, 0.25), (std::vector{1.0, 2.0}));
  EXPECT_EQ(Stroke::NormalizeRasterDashPattern(std::vector{1e-320, 1e300}, 0.25), (std::vector{0.25, 1e300}));
  EXPECT_EQ(Stroke::AdvancePatternPosition(10, 7, 6), 3);
  EXPECT_EQ(Stroke::AdvancePatternPosition(10, -3, 0), 7);
  EXPECT_EQ(Stroke::AdvancePatternPosition(0, 5, 5), 0);
  EXPECT_EQ(Stroke::AdvancePatternPosition(10, INFINITY, 4), 4);
  const std::vector<double> pattern{3, 2};
  EXPECT_TRUE(Stroke::TouchesPaintedDash(pattern, 5, 3));
  EXPECT_FALSE(Stroke::TouchesPaintedDash(pattern, 5, 4));
  EXPECT_TRUE(Stroke::TouchesPaintedDash(pattern, 5, 5));
  EXPECT_EQ(Stroke::LocalFlatteningDensity(2, OfficeTransform::Scale(3, 4)), 10);
  EXPECT_EQ(Stroke::LocalFlatteningDensity(2, std::nullopt), 2);
}

TEST(OfficeStrokeGeometry, TransformedHairlineIsOneDeviceUnitWide) {
  OfficeFlattenedPathContour line{{{0, 1}, {3, 1}}, false};
  auto scale = OfficeTransform::Scale(10, 10);
  auto pieces =
      Stroke::CreateTransformedHairline(std::vector{line}, Cap::Flat, Join::Miter, 4, std::vector{1.0, 1.0},
                                        0, scale, scale.Invert(), 100, 100, nullptr);
  ASSERT_EQ(pieces.size(), 2u);  // dashes over 0–1 and 2–3, ten device units each
  for (const auto& piece : pieces) {
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const OfficePoint& p : piece) {
      minX = std::min(minX, p.X);
      maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
    EXPECT_DOUBLE_EQ(maxX - minX, 10);
    EXPECT_DOUBLE_EQ(maxY - minY, 1);
  }
}

TEST(OfficeStrokeGeometry, ClipsSegmentsToTheWidenedArea) {
  OfficePoint start{-50, 5}, end{50, 5};
  double startTrim = 0, endTrim = 0;
  Stroke::ClipRectangle clip{0, 0, 10, 10};
  ASSERT_TRUE(Stroke::TryClipStrokeLine(start, end, startTrim, endTrim, clip, 100, 2));
  EXPECT_EQ(start, (OfficePoint{-2, 5}));  // widened by max(1, 2/2 + 1) = 2
  EXPECT_EQ(end, (OfficePoint{12, 5}));
  EXPECT_DOUBLE_EQ(startTrim, 48);
  EXPECT_DOUBLE_EQ(endTrim, 38);
  OfficePoint a{-50, 50}, b{50, 50};
  EXPECT_FALSE(Stroke::TryClipStrokeLine(a, b, startTrim, endTrim, clip, 100, 2));
}

}  // namespace
