/*
 * Checks how horizontal borders that neighbouring cells put on one line are resolved into the runs
 * that get painted. In the fixture tests each entry is queued with a callback that records a name
 * and an x range instead of writing PDF operators, and one flush turns the queue into the list of
 * runs to compare. The entries point to one shared side, so a test varies priority, position and
 * hidden columns while the look stays the same. The last test takes the real route through the
 * cell drawing function and looks at the content stream.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "pdf/PdfTestSupport.h"
#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using pdftest::Pt;

struct DrawnRun {
  std::string Name;
  double X1, X2;
  bool operator==(const DrawnRun&) const = default;
};

void PrintTo(const DrawnRun& run, std::ostream* out) {
  *out << run.Name << " " << run.X1 << ".." << run.X2;
}

class CollapsedTableBordersTest : public ::testing::Test {
 protected:
  CollapsedTableBordersTest() { side_.Color = OfficeColor(0, 0, 0); }

  void Add(const std::string& name, bool top, PdfCellBorderPriority kind, double x1, double x2, double y,
           const PdfCellBorderSegments& hidden = {}, std::span<const double> widths = {}) {
    collector_.Add(
        {top, kind, true, &side_, x1, x2, y},
        [this, name](std::string&, double a, double b) {
          runs_.push_back({name, a, b});
        },
        hidden, widths);
  }

  // The callbacks ignore the string they are handed, so the result is the recorded runs alone.
  // runs_ is not cleared here, and a second flush in the same test would return the earlier runs
  // as well.
  std::vector<DrawnRun> Flush() {
    std::string content;
    collector_.Flush(content);
    EXPECT_TRUE(collector_.Empty());
    return runs_;
  }

  PdfCellBorderSide side_;
  CollapsedTableBorders collector_;
  std::vector<DrawnRun> runs_;
};

using Kind = PdfCellBorderPriority;

TEST_F(CollapsedTableBordersTest, EdgesWithinATolerancePointMeet) {
  Add("bottom", false, Kind::Unspecified, 0, 100, 100);
  // 100.0005 still counts as the line at 100, so this specified side takes 20..60 out of the
  // unspecified bottom and leaves 0..20 and 60..100. The next entry, at 100.002, is a line of its
  // own and cuts nothing.
  Add("top", true, Kind::Specified, 20, 60, 100.0005);
  Add("far top", true, Kind::Specified, 0, 100, 100.002);
  EXPECT_EQ(Flush(), (std::vector<DrawnRun>{
                         {"bottom", 0, 20}, {"bottom", 60, 100}, {"top", 20, 60}, {"far top", 0, 100}}));
}

// A removed side hides what the table alone draws, and yields to a side its
// neighbour declares.
TEST_F(CollapsedTableBordersTest, ASuppressingEntryHidesTableSidesWithoutBeingDrawn) {
  Add("declared", true, Kind::Specified, 0, 100, 50);
  // Covers 40..160. The declared side keeps its 0..100, the plain top loses 100..160, and the
  // plain bottom starts at 170, beyond its reach. Over 170..200 two unspecified sides overlap and
  // both are drawn.
  Add("none", false, Kind::ExplicitNone, 40, 160, 50);
  Add("plain top", true, Kind::Unspecified, 100, 200, 50);
  Add("plain bottom", false, Kind::Unspecified, 170, 200, 50);
  EXPECT_EQ(Flush(), (std::vector<DrawnRun>{
                         {"declared", 0, 100}, {"plain top", 160, 200}, {"plain bottom", 170, 200}}));
}

TEST_F(CollapsedTableBordersTest, HiddenSegmentsAndSidesThatDoNotPaintAreLeftOut) {
  const std::vector<double> widths{30, 30, 30};
  // Hidden segment 1 is the second column, 30..60. The widths add up to 90 only, yet the last
  // piece still runs to the entry's own end at 100.
  Add("cut", true, Kind::Unspecified, 0, 100, 10, {1}, widths);
  Add("empty", true, Kind::Unspecified, 5, 5, 20);
  // Clearing the colour after "cut" was queued does not stop it from being drawn, so whether a
  // side paints is settled when it is added, not at the flush.
  side_.Color.reset();
  Add("uncoloured", true, Kind::Unspecified, 0, 10, 30);
  EXPECT_EQ(Flush(), (std::vector<DrawnRun>{{"cut", 0, 30}, {"cut", 60, 100}}));
}

TEST(CollapsedCellBorders, CellsQueueTheirTopAndBottomAndDrawTheirSides) {
  // The upper cell has no sides set and spans y 50 to 70, the lower one 30 to 50, so the upper
  // bottom and the lower top meet at y 50.
  PdfCellBorder upper, lower;
  lower.Top = std::make_shared<PdfCellBorderSide>();
  lower.Top->Color = OfficeColor(255, 0, 0);
  lower.TopPriority = PdfCellBorderPriority::Specified;
  CollapsedTableBorders collector;
  std::string content;
  DrawCellBorder(content, upper,
                 {.Collector = &collector, .Box = {.X = 0, .Y = 50, .Width = 80, .Height = 20}});
  DrawCellBorder(content, lower,
                 {.Collector = &collector, .Box = {.X = 0, .Y = 30, .Width = 80, .Height = 20}});
  // Only the vertical sides so far.
  EXPECT_EQ(content.find("0 50 m 80 50 l"), std::string::npos);
  EXPECT_NE(content.find("80 70 m 80 50 l S"), std::string::npos);
  collector.Flush(content);
  // The shared line at y 50 is the lower cell's red top alone.
  EXPECT_NE(content.find("1 0 0 RG\n0.5 w\n0 50 m 80 50 l S"), std::string::npos) << content;
  // 0.8 grey is what the upper cell's undeclared bottom would be drawn in; the specified red top
  // must replace it, not be painted over it.
  EXPECT_EQ(content.find("0.8 0.8 0.8 RG\n0.5 w\n0 50 m 80 50 l S"), std::string::npos) << content;
}

}  // namespace
}  // namespace marlune::pdf
