/*
 * Checks the rules that decide where a table may be divided between frames: which cuts through a
 * cell's text are legal, which columns lie inside merged cells at a row boundary, and when the
 * last body rows move on together. The text rules run on synthetic layouts from CellText and
 * PlainText, whose lines are empty and 10 points high, so only line counts and paragraph ranges
 * matter. The minimum and maximum helpers are checked at the end for NaN and signed zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/math/NanMinMax.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableFinalRows.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"
#include "pdf/layout/tables/rows/TableMergedCellSkips.h"

using namespace tabletest;

namespace {

// The tests fill this by position, so the order of the fields matters. Widow control is on by
// default; an unset value has to be given as nullopt and is treated differently from false.
struct ParagraphSpec {
  int Lines = 1;
  std::optional<bool> WidowControl = true;
  bool KeepTogether = false;
  bool KeepWithNext = false;
};

// A cell text of 10 pt lines, one paragraph range for each paragraph described.
TableCellTextLayoutPtr CellText(const std::vector<ParagraphSpec>& paragraphs) {
  TableCellTextLayoutParts parts;
  std::vector<TableCellParagraphRange> ranges;
  for (const ParagraphSpec& spec : paragraphs) {
    PdfTableCellParagraph::Fields fields;
    fields.WidowControl = spec.WidowControl;
    fields.KeepTogether = spec.KeepTogether;
    fields.KeepWithNext = spec.KeepWithNext;
    // The range starts at the number of lines gathered so far, so it must be recorded before this
    // paragraph's own lines are added. Paragraphs of 2 and 3 lines get the ranges 0 to 1 and 2 to
    // 4.
    ranges.push_back({Paragraph({Text(u"x")}, fields), static_cast<int>(parts.Lines.size()), spec.Lines});
    for (int i = 0; i < spec.Lines; ++i) {
      parts.Lines.emplace_back();
      parts.LineHeights.push_back(10);
    }
  }
  parts.ParagraphRanges = std::move(ranges);
  return std::make_shared<const TableCellTextLayout>(std::move(parts));
}

// This layout has lines but no paragraph ranges, so there is no widow control setting to consult.
TableCellTextLayoutPtr PlainText(int lines) {
  TableCellTextLayoutParts parts;
  parts.Lines.resize(lines);
  parts.LineHeights.assign(lines, 10);
  return std::make_shared<const TableCellTextLayout>(std::move(parts));
}

// Asks whether a fragment of the given number of lines, beginning at line start, may end there.
// The default frame of 1000 is taller than any text in these tests.
bool Allowed(const TableCellTextLayoutPtr& text, int start, int lines, bool first = false,
             double frame = 1000) {
  TableFragmentBoundary boundary{start, lines, frame, first};
  return IsTableCellFragmentBoundaryAllowed(*text, boundary);
}

}  // namespace

TEST(TableFragmentBoundaryTest, WidowControlKeepsTwoLinesOnEachSide) {
  const auto two = CellText({{2}});
  EXPECT_FALSE(Allowed(two, 0, 1));
  const auto three = CellText({{3}});
  // A cut after one line strands a line above, and a cut after two strands one below, so a
  // paragraph of three lines cannot be divided at all.
  EXPECT_FALSE(Allowed(three, 0, 1));
  EXPECT_FALSE(Allowed(three, 0, 2));
  const auto four = CellText({{4}});
  // Only the even split leaves two lines on both sides.
  EXPECT_FALSE(Allowed(four, 0, 1));
  EXPECT_TRUE(Allowed(four, 0, 2));
  EXPECT_FALSE(Allowed(four, 0, 3));
  // Counted from the fragment's start: two lines of the paragraph stand
  // above the cut only when the fragment holds them.
  const auto six = CellText({{6}});
  // The cut falls after the third line, with three more below, but this fragment holds just one
  // line of the paragraph. With two lines the cut leaves two on each side.
  EXPECT_FALSE(Allowed(six, 2, 1));
  EXPECT_TRUE(Allowed(six, 2, 2));
  // Without widow control any line may end a fragment.
  EXPECT_TRUE(Allowed(CellText({{3, false}}), 0, 1));
}

TEST(TableFragmentBoundaryTest, KeepRulesOfParagraphs) {
  // Not right after a keep-with-next paragraph that has a follower.
  const auto kept = CellText({{2, false, false, true}, {3, false}});
  EXPECT_FALSE(Allowed(kept, 0, 2));
  EXPECT_TRUE(Allowed(kept, 0, 3));
  // A kept paragraph that fits a frame is not cut; one taller may be cut anywhere.
  const auto together = CellText({{4, false, true}});
  // Four lines of 10 need 40, so a frame of 40 just holds the paragraph and one of 39 does not.
  EXPECT_FALSE(Allowed(together, 0, 2, false, 40));
  EXPECT_TRUE(Allowed(together, 0, 2, false, 39));
  EXPECT_TRUE(Allowed(together, 0, 1, false, 39));
  // A cell ending at or above the boundary imposes nothing.
  EXPECT_TRUE(Allowed(CellText({{2}}), 0, 2));
}

TEST(TableFragmentBoundaryTest, LoneFirstLine) {
  // A first fragment of one line needs every paragraph's widow control set.
  EXPECT_FALSE(Allowed(CellText({{3, std::nullopt}}), 0, 1, true));
  // An explicit false lets a single line stand, whereas the unset value above does not.
  EXPECT_TRUE(Allowed(CellText({{3, false}}), 0, 1, true));
  // The cut falls cleanly after the first paragraph, yet the unset value in the second one still
  // forbids it.
  EXPECT_FALSE(Allowed(CellText({{1, false}, {2, std::nullopt}}), 0, 1, true));
  // Without paragraphs nothing is set explicitly, so a lone first line is refused. The same cut
  // passes in a later fragment, and so does a first fragment of two lines.
  EXPECT_FALSE(Allowed(PlainText(3), 0, 1, true));
  EXPECT_TRUE(Allowed(PlainText(3), 0, 1, false));
  EXPECT_TRUE(Allowed(PlainText(3), 0, 2, true));
}

TEST(TableFragmentBoundaryTest, LimitFindsTheLargestLegalCount) {
  // Five lines would leave one below, so the count drops to 4, which leaves two.
  EXPECT_EQ(LimitTableCellFragmentToParagraphBoundaries(*CellText({{6}}), {0, 5, 1000, false}, true), 4);
  // No cut of three lines is legal, so the result depends on the last argument: true gives 0,
  // false gives back the requested 2.
  EXPECT_EQ(LimitTableCellFragmentToParagraphBoundaries(*CellText({{3}}), {0, 2, 1000, false}, true), 0);
  EXPECT_EQ(LimitTableCellFragmentToParagraphBoundaries(*CellText({{3}}), {0, 2, 1000, false}, false), 2);
}

TEST(TableMergedCellSkipsTest, ColumnsInsideMergedCells) {
  // A covers columns 0 and 1 of rows 0 and 1, B and C stand in column 2 beside it, and row 2 has
  // no merged cells.
  PdfTableRows rows{{Cell(u"A", 2, 2), Cell(u"B")}, {Cell(u"C")}, {Cell(u"D"), Cell(u"E"), Cell(u"F")}};
  const auto table = Table(rows);
  ASSERT_EQ(table->ColumnCount(), 3);
  EXPECT_EQ(GetTableMaxRowSpan(*table, 3), 2);
  // The boundary below row 0 runs through A, so A's two columns are skipped. Below row 1 A has
  // ended and nothing is.
  EXPECT_EQ(GetRowSpanBoundarySkipColumns(*table, 0, 3), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(GetRowSpanBoundarySkipColumns(*table, 1, 3), (std::vector<bool>{false, false, false}));
  // This looks upwards instead: row 1 continues A from the row above, and row 2 continues nothing.
  EXPECT_EQ(GetRowSpanContinuationSkipColumns(*table, 1, 3), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(GetRowSpanContinuationSkipColumns(*table, 2, 3), (std::vector<bool>{false, false, false}));
  // Only column 1 is marked, since column 0 is where A itself begins.
  EXPECT_EQ(GetMergedCellContinuationSkipColumns(*table, 0, 3), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(IsTableBoundaryInsideSpannedCell(*table, 0, 0, 3));
  EXPECT_TRUE(IsTableBoundaryInsideSpannedCell(*table, 1, 0, 3));
  EXPECT_FALSE(IsTableBoundaryInsideSpannedCell(*table, 1, 1, 3));
  EXPECT_FALSE(IsTableBoundaryInsideSpannedCell(*table, 2, 0, 3));
  // Row 1 holds C at column 2: columns 0 and 1 lie under A.
  const auto second = GetTableCellLayouts(*table, 1, 3);
  ASSERT_NE(TryGetTableCellLayoutAtColumn(second, 2), nullptr);
  EXPECT_EQ(TryGetTableCellLayoutAtColumn(second, 2)->Text, u"C");
  // A column covered from the row above has no layout in this row, and a column past the grid
  // gives null as well.
  EXPECT_EQ(TryGetTableCellLayoutAtColumn(second, 0), nullptr);
  EXPECT_EQ(TryGetTableCellLayoutAtColumn(second, 3), nullptr);
}

TEST(TableFinalRowsTest, EachConditionDecides) {
  // Rows 1 to 8 are the body; the last two start a new frame together.
  TableFinalRowsQuery moving;
  // Row 7 is the first of the last two rows, as 9 - 2 = 7. It would fit alone (20 in a room of
  // 30), but both together would not (50). A new frame of 500 holds them below the repeated header
  // (20 + 50 = 70), so the break is due.
  moving.Row = 7;
  moving.HeaderRowCount = 1;
  moving.BodyEnd = 9;
  moving.LastRows = 2;
  moving.RowHeight = 20;
  moving.RemainingHeight = 50;
  moving.Room = 30;
  moving.RepeatedHeaderHeight = 20;
  moving.FrameHeight = 500;
  moving.BelowFrameTop = true;
  EXPECT_TRUE(ShouldBreakBeforeFinalTableBodyRows(moving));
  // Each check changes a fresh copy of the passing query, so the changed condition alone explains
  // the refusal.
  const auto fails = [&](auto change) {
    TableFinalRowsQuery query = moving;
    change(query);
    return !ShouldBreakBeforeFinalTableBodyRows(query);
  };
  EXPECT_TRUE(fails([](auto& q) { q.BelowFrameTop = false; }));
  EXPECT_TRUE(fails([](auto& q) { q.LastRows = 0; }));
  EXPECT_TRUE(fails([](auto& q) { q.Row = 6; }));
  // 2 - 2 = 0 makes row 0 the first of the last rows, so the position matches, but it is a header
  // row.
  EXPECT_TRUE(fails([](auto& q) { q.Row = 0, q.HeaderRowCount = 1, q.BodyEnd = 2; }));
  EXPECT_TRUE(fails([](auto& q) { q.RowHeight = 30.002; }));
  // The remaining rows fit within the tolerance of 0.001, so there is no reason to move them.
  EXPECT_TRUE(fails([](auto& q) { q.RemainingHeight = 30.001; }));
  EXPECT_TRUE(fails([](auto& q) { q.FrameHeight = 69.998; }));
  // Within the tolerance the row still fits and the rest fits a frame.
  TableFinalRowsQuery edge = moving;
  edge.RowHeight = 30.001;
  edge.FrameHeight = 69.999;
  EXPECT_TRUE(ShouldBreakBeforeFinalTableBodyRows(edge));
}

TEST(NanMinMaxTest, NanAndSignedZero) {
  using marlune::core::math::NanMax;
  using marlune::core::math::NanMin;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN wins from either side, unlike std::fmin and std::fmax, which return the other operand.
  EXPECT_TRUE(std::isnan(NanMin(1, nan)));
  EXPECT_TRUE(std::isnan(NanMax(nan, 1)));
  // The two zeros compare equal, so only the sign bit can show which one came back. The minimum is
  // -0 and the maximum +0 in either order.
  EXPECT_TRUE(std::signbit(NanMin(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(NanMin(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(NanMax(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(NanMax(0.0, -0.0)));
  EXPECT_EQ(NanMin(2, 3), 2);
  EXPECT_EQ(NanMax(2, 3), 3);
}
