/*
 * Checks the analyzer that reports elements reaching past the canvas and text boxes covering one
 * another. The cases sit just on either side of the 0.01 tolerance, and the expected messages pin
 * the wording, the coordinates and the element indexes. Nested content is treated in two ways:
 * effect groups are looked into, while a drawing group stands for its frame alone.
 */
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
  // An excess of 0.01 is still accepted and 0.011 is not.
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
  // The inner 10 × 10 rectangle lands at 95..105, 5 past the right edge. The finding carries index
  // 1, the place of the effect group in the outer scene, not that of the shape inside it.
  scene.AddEffectDrawing(inner, 1, OfficeTransform::Translate(95, 0));
  // A drawing group counts by its frame only: its content may lie anywhere.
  OfficeDrawing wide(500, 500);
  wide.AddShapeForClippedRendering(OfficeShape::Rectangle(500, 500), 0, 0);
  // The frame is 20 × 20 at the origin and fits, although the 500 × 500 content shifted by -200
  // sticks out on all sides.
  scene.AddClippedDrawingCore(wide, OfficeClipPath::Rectangle(20, 20), 0, 0, -200, -200, std::nullopt);
  auto report = Analyzer::Analyze(scene);
  ASSERT_EQ(report.Issues.size(), 1u);
  EXPECT_EQ(report.Issues[0].ElementIndex(), 1);
  EXPECT_EQ(report.Issues[0].Message(), "Element bounds [95,0,105,10] exceed drawing bounds [0,0,100,100].");
  // A canvas without width is refused. The one used next spans 5..55 × 0..50, so the first
  // rectangle and the drawing group stick out on the left and the effect group lies off to the
  // right.
  EXPECT_THROW(Analyzer::AnalyzeAtOffset(scene, {}, CancellationToken(), 0, 10, 0, 0),
               ArgumentOutOfRangeError);
  // Against a canvas moved into the scene, the same scene has more outside.
  EXPECT_EQ(Analyzer::AnalyzeAtOffset(scene, {}, CancellationToken(), 50, 50, 5, 0).Issues.size(), 3u);
}

OfficeDrawingTextSettings Box(std::u16string text, double x, double y, double width, double height) {
  OfficeDrawingTextSettings settings;
  settings.Text = std::move(text);
  settings.X = x;
  settings.Y = y;
  settings.Width = width;
  settings.Height = height;
  return settings;
}

TEST(OfficeDrawingQualityAnalyzer, ReportsTextBoxesThatOverlapPastTheTolerance) {
  // Boxes must overlap by more than 0.01 on both axes to count: a second box at x = 19.99 shares
  // 0.01 with the first and passes, at 19.989 it shares 0.011 and is reported. At x = 20 the two
  // only touch.
  struct Case {
    double secondX, secondY;
    bool overlaps;
  };
  // The first box is 0..20 × 0..10; the second is 20 × 10 too.
  for (const Case& c : {Case{20, 0, false}, Case{19.99, 0, false}, Case{19.989, 0, true},
                        Case{0, 9.99, false}, Case{0, 9.989, true}, Case{5, 5, true}}) {
    OfficeDrawing scene(100, 100);
    scene.AddText(Box(u"first", 0, 0, 20, 10));
    scene.AddText(Box(u"second", c.secondX, c.secondY, 20, 10));
    const auto issues = Analyzer::Analyze(scene).Issues;
    ASSERT_EQ(issues.size(), c.overlaps ? 1u : 0u) << c.secondX << "," << c.secondY;
    if (c.overlaps) {
      EXPECT_EQ(
          issues[0].ToString(),
          "TextOverlap at element 0 related to element 1: Text box 'first' overlaps text box 'second'.");
    }
  }

  // Sorted by left edge, so the box further left comes first; a rich
  // text counts by its runs' text and a rotated one by its turned frame.
  OfficeDrawing scene(100, 100);
  OfficeDrawingRichTextSettings rich;
  rich.Runs.emplace_back(u"Ri", 10, OfficeColor(0, 0, 0));
  // The text is split over two runs and must appear joined, as 'Rich', in the message.
  rich.Runs.emplace_back(u"ch", 10, OfficeColor(0, 0, 0));
  rich.X = 45;
  rich.Y = 20;
  rich.Width = 40;
  rich.Height = 10;
  rich.RotationDegrees = 90;  // now 60..70 × 5..45
  scene.AddText(std::move(rich));
  // This box spans 50..90 × 0..10 and meets the rich text only because of the turn: unrotated,
  // that one would lie at 45..85 × 20..30. Its left edge 50 comes before 60, so it is named first
  // although it was added second.
  scene.AddText(Box(u"A label of exactly forty characters long", 50, 0, 40, 10));
  OfficeDrawing nested(100, 100);
  // The hidden box would overlap both others if the contents of a drawing group were compared.
  nested.AddText(Box(u"hidden", 0, 0, 100, 100));
  scene.AddClippedDrawingCore(nested, OfficeClipPath::Rectangle(100, 100), 0, 0, 0, 0, std::nullopt);
  const auto issues = Analyzer::Analyze(scene).Issues;
  ASSERT_EQ(issues.size(), 1u) << "text inside a drawing group is not compared";
  EXPECT_EQ(issues[0].ElementIndex(), 1);
  EXPECT_EQ(issues[0].RelatedElementIndex(), 0);
  // A long text is cut in the message: of the 40 characters 29 remain, which with the three dots
  // makes 32.
  EXPECT_EQ(issues[0].Message(), "Text box 'A label of exactly forty char...' overlaps text box 'Rich'.");
  OfficeDrawingQualityOptions off;
  off.CheckTextOverlap = false;
  EXPECT_TRUE(Analyzer::Analyze(scene, off).Issues.empty());
}

TEST(OfficeDrawingQualityAnalyzer, TextOverlapFindingsAreBounded) {
  // n boxes over one another overlap in n (n - 1) / 2 pairs: 91 give 4,095, 92 give 4,186.
  for (const int count : {91, 92}) {
    OfficeDrawing scene(10, 10);
    // Each box fills the canvas exactly, so no finding about the canvas adds to the count of
    // overlaps.
    for (int i = 0; i < count; ++i) scene.AddText(Box(u"x", 0, 0, 10, 10));
    if (count == 91) {
      EXPECT_EQ(Analyzer::Analyze(scene).Issues.size(), 4095u);
    } else {
      // Past the limit the whole analysis throws; the caller does not get a shortened report.
      try {
        Analyzer::Analyze(scene);
        ADD_FAILURE() << "the 4,097th overlap is refused";
      } catch (const NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "Drawing text overlap analysis exceeds its diagnostic limit.");
      }
    }
  }
}

}  // namespace
