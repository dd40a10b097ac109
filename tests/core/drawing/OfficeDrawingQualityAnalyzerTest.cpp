#include <gtest/gtest.h>

#include <memory>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingQualityAnalyzer.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Analyzer = OfficeDrawingQualityAnalyzer;

TEST(OfficeDrawingQualityAnalyzer, ReportsElementsPastTheCanvas) {
  struct Case {
    double width;
    std::size_t issues;
  };
  for (const Case& c : {Case{100.01, 0}, Case{100.011, 1}}) {
    OfficeDrawing scene(100, 50);
    scene.AddShapeForClippedRendering(OfficeShape::Rectangle(c.width, 50), 0, 0);
    auto report = Analyzer::Analyze(scene);
    ASSERT_EQ(report.Issues.size(), c.issues) << c.width;
    if (c.issues == 1) {
      EXPECT_EQ(report.Issues[0].Message(),
                "Element bounds [0,0,100.011,50] exceed drawing bounds [0,0,100,50].");
      EXPECT_EQ(
          report.Issues[0].ToString(),
          "OutsideCanvas at element 0: Element bounds [0,0,100.011,50] exceed drawing bounds [0,0,100,50].");
    }
  }
  EXPECT_EQ(OfficeDrawingQualityIssue("m", OfficeDrawingQualityIssueKind::TextOverlap, 2, 5).ToString(),
            "TextOverlap at element 2 related to element 5: m");
}

TEST(OfficeDrawingQualityAnalyzer, FollowsEffectGroupsAndStopsAtDrawingGroups) {
  OfficeDrawing inner(50, 50);
  inner.AppendShape(std::make_shared<OfficeDrawingShape>(OfficeShape::Rectangle(10, 10), 0, 0));
  OfficeDrawing scene(100, 100);
  scene.AddShapeForClippedRendering(OfficeShape::Rectangle(10, 10), 0, 0);
  scene.AddEffectDrawing(inner, 1, OfficeTransform::Translate(95, 0));
  // A drawing group counts by its frame only: its content may lie anywhere.
  OfficeDrawing wide(500, 500);
  wide.AddShapeForClippedRendering(OfficeShape::Rectangle(500, 500), 0, 0);
  scene.AddClippedDrawingCore(wide, OfficeClipPath::Rectangle(20, 20), 0, 0, -200, -200, std::nullopt);
  auto report = Analyzer::Analyze(scene);
  ASSERT_EQ(report.Issues.size(), 1u);
  EXPECT_EQ(report.Issues[0].ElementIndex(), 1);
  EXPECT_EQ(report.Issues[0].Message(), "Element bounds [95,0,105,10] exceed drawing bounds [0,0,100,100].");
  EXPECT_THROW(Analyzer::AnalyzeAtOffset(scene, {}, CancellationToken(), 0, 10, 0, 0),
               ArgumentOutOfRangeError);
  // Against a canvas moved into the scene, the same scene has more outside.
  EXPECT_EQ(Analyzer::AnalyzeAtOffset(scene, {}, CancellationToken(), 50, 50, 5, 0).Issues.size(), 3u);
}

}  // namespace
