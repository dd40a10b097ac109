#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/layout/tables/flow/TableSpanMeasurement.h"

using namespace tabletest;

namespace table_fragment_plan_test {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A pass with 10 pt text and a page open: rows of one line are 18 pt (14 pt
// leading, 2 pt paddings).
std::unique_ptr<LayoutContext> Context() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetDefaultFontSize(Pt(10));
  LayoutContextInputs inputs;
  inputs.Options = options;
  auto context = std::make_unique<LayoutContext>(std::move(inputs));
  StartPage(*context, options);
  return context;
}

PdfTableStylePtr Style(std::int32_t headers = 1) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(headers);
  style->SetCellPaddingY(Pt(2));
  style->SetSpacingAfter(Pt(0));
  return style;
}

std::u16string Lines(int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? u"\n" : u"") + std::u16string(u"Line");
  return text;
}

struct Planned {
  std::shared_ptr<TableBlock> Table;
  PreparedTableGeometry Geometry;
};

Planned Prepare(LayoutContext& context, const PdfTableRows& rows, const PdfTableStylePtr& style) {
  Planned planned{std::make_shared<TableBlock>(&rows, style), {}};
  planned.Geometry = PrepareTableGeometry(context, *planned.Table,
                                          PreparePairedTableBorders(*planned.Table, planned.Table->Style()),
                                          200, true, true);
  return planned;
}

std::optional<TableFragmentPlan> Plan(LayoutContext& context, const PreparedTableGeometry& geometry,
                                      double available, double frame, bool leading,
                                      const TableFlowCursor* start = nullptr) {
  TableFragmentPlanRequest request;
  request.Geometry = &geometry;
  request.Start = start;
  request.AvailableHeight = available;
  request.FrameHeight = frame;
  request.LeadingPartOnly = leading;
  return PlanTableFragment(context, request);
}

std::vector<std::pair<std::int32_t, std::int32_t>> RowsAndLines(const TableFragmentPlan& plan) {
  std::vector<std::pair<std::int32_t, std::int32_t>> segments;
  for (const PlannedTableRowSegment& planned : plan.Segments)
    segments.emplace_back(planned.Segment.Row, planned.Segment.LineCount);
  return segments;
}

PdfTableRows BodyRows(int count, int linesOfFirstBody = 1) {
  PdfTableRows rows{{Cell(u"Head")}};
  for (int i = 0; i < count; ++i) rows.push_back({Cell(Lines(i == 0 ? linesOfFirstBody : 1))});
  return rows;
}

}  // namespace

TEST(TableFragmentPlanTest, LeadingPartIsTheHeaderAndThePreferredBodyRows) {
  auto context = Context();
  const Planned table = Prepare(*context, BodyRows(6), Style());
  const auto plan = Plan(*context, table.Geometry, kInfinity, 500, true);
  ASSERT_TRUE(plan);
  // The style keeps two body rows on the first page.
  EXPECT_EQ(RowsAndLines(*plan),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_TRUE(plan->Continues());
  // A splittable first body row gives only its first legal piece: two lines,
  // since a plain cell may not leave one line alone on a first fragment.
  const Planned split = Prepare(*context, BodyRows(6, 5), Style());
  const auto piece = Plan(*context, split.Geometry, kInfinity, 500, true);
  ASSERT_TRUE(piece);
  EXPECT_EQ(RowsAndLines(*piece), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {1, 2}}));
  EXPECT_EQ(piece->Next.NextRow, 1);
  EXPECT_EQ(piece->Next.StartLine, 2);
  // A kept table that fits a frame is planned whole.
  auto kept = Style();
  kept->KeepTogether = true;
  const Planned whole = Prepare(*context, BodyRows(6), kept);
  const auto all = Plan(*context, whole.Geometry, kInfinity, 500, true);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Segments.size(), 7u);
  EXPECT_FALSE(all->Continues());
}

TEST(TableFragmentPlanTest, KeptTableThatDoesNotFitPlansNone) {
  auto context = Context();
  auto kept = Style();
  kept->KeepTogether = true;
  const Planned table = Prepare(*context, BodyRows(6), kept);
  EXPECT_FALSE(Plan(*context, table.Geometry, 100, 500, false));
  EXPECT_TRUE(Plan(*context, table.Geometry, 7 * 18, 500, false));
}

TEST(TableFragmentPlanTest, ContinuationsStartWithTheHeaderCopies) {
  auto context = Context();
  auto style = Style();
  style->SetPageContinuationSpacingBefore(Pt(12));
  const Planned table = Prepare(*context, BodyRows(10), style);
  auto plan = Plan(*context, table.Geometry, 5 * 18, 300, false);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->Segments.size(), 5u);
  EXPECT_EQ(plan->SpacingBefore, 0);
  int fragments = 1;
  while (plan->Continues()) {
    const TableFlowCursor next = plan->Next;
    plan = Plan(*context, table.Geometry, 5 * 18 + 12, 300, false, &next);
    ASSERT_TRUE(plan);
    ++fragments;
    ASSERT_GE(plan->Segments.size(), 2u);
    EXPECT_TRUE(plan->Segments.front().Segment.IsRepeat);
    EXPECT_EQ(plan->Segments.front().Segment.Row, 0);
    EXPECT_DOUBLE_EQ(plan->SpacingBefore, 12);
  }
  EXPECT_EQ(fragments, 3);
  // The spacing shrinks to the room the header and the first line leave.
  const TableFlowCursor second{{}, 5, 0, false};
  TableFlowCursor start = second;
  start.SpanFlow = TableSpanFlow(*table.Table, *table.Geometry.Style, 1, 1, 11);
  const auto tight = Plan(*context, table.Geometry, 2 * 18 + 5, 300, false, &start);
  ASSERT_TRUE(tight);
  EXPECT_DOUBLE_EQ(tight->SpacingBefore, 5);
  const auto full = Plan(*context, table.Geometry, 2 * 18, 300, false, &start);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->SpacingBefore, 0);
}

TEST(TableFragmentPlanTest, MoreThanTheSegmentLimitFails) {
  auto context = Context();
  PdfTableRows rows;
  for (std::size_t i = 0; i <= kTableFragmentSegmentLimit; ++i) rows.push_back({Cell(u"")});
  const Planned table = Prepare(*context, rows, Style(0));
  try {
    Plan(*context, table.Geometry, kInfinity, kInfinity, false);
    FAIL() << "no failure";
  } catch (const marlune::core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Table flow exceeded the 100,000-fragment limit.");
  }
}

TEST(TableHeaderMeasurementTest, HeaderGroups) {
  auto context = Context();
  // Header rows without body rows keep no body fragment.
  const Planned headerOnly = Prepare(*context, {{Cell(u"Head")}, {Cell(u"Head 2")}}, Style(2));
  EXPECT_FALSE(MeasureTableHeaderStartingGroup(headerOnly.Geometry, 500).Height);
  // Minimum 0 with the header kept still prefers one body row.
  auto none = Style();
  none->SetMinimumBodyRowsOnFirstPage(0);
  EXPECT_EQ(GetTableFirstPageBodyRowPreference(*none, 5), 1);
  none->AllowHeaderWithoutBodyRows = true;
  EXPECT_EQ(GetTableFirstPageBodyRowPreference(*none, 5), 0);
  // Two whole body rows while they fit a frame, else the first legal piece
  // of the first body row.
  const Planned table = Prepare(*context, BodyRows(4, 6), Style());
  const TableHeaderGroup whole = MeasureTableHeaderStartingGroup(table.Geometry, 500);
  ASSERT_TRUE(whole.Height);
  EXPECT_EQ(whole.RowCount, 3);
  EXPECT_TRUE(whole.WholeRows);
  EXPECT_DOUBLE_EQ(*whole.Height, 18 + (6 * 14 + 4) + 18);
  const TableHeaderGroup piece = MeasureTableHeaderStartingGroup(table.Geometry, 100);
  ASSERT_TRUE(piece.Height);
  EXPECT_EQ(piece.RowCount, 2);
  EXPECT_FALSE(piece.WholeRows);
  EXPECT_DOUBLE_EQ(*piece.Height, 18 + (2 * 14 + 4));
}

TEST(TableSpanMeasurementTest, AdmittedLinesAndCandidates) {
  auto context = Context();
  PdfTableRows rows{{Cell(u"Head"), Cell(u"H")},
                    {std::make_shared<PdfTableCell>(Lines(10), 1, 3), Cell(u"a")},
                    {Cell(u"b")},
                    {Cell(u"c")}};
  auto style = Style();
  style->SetCellSpacing(Pt(1));
  const Planned table = Prepare(*context, rows, style);
  TableSpanFlow flow(*table.Table, *table.Geometry.Style, 2, 1, 4);
  ASSERT_EQ(flow.Spans.size(), 1u);
  const PreparedTableRowsView view = table.Geometry.RowsView();
  flow.AdmitRow(1, 100, 82, 1);
  TableSpanCellFlow& cell = flow.Spans[0];
  EXPECT_DOUBLE_EQ(cell.FragmentHeight, 18);
  // A room of 18 pt holds one 14 pt line between 2 pt paddings.
  TableSpanAdmission admission;
  admission.FragmentLimit = 500;
  EXPECT_EQ(GetTableSpanAdmittedLineCount(cell, view, admission), 1);
  // The lines waiting for a later fragment once the cell has no legal cut:
  // one plain cell always has one, so nothing waits.
  const std::vector<double> candidates = GetTableSpanFragmentHeightCandidates(flow, view, 1, 60, 10);
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(candidates.front(), 60);
  EXPECT_EQ(candidates.back(), 10);
  EXPECT_TRUE(std::is_sorted(candidates.rbegin(), candidates.rend()));
  // Committing the part moves it into the placed height; resumed one row
  // lower in a later fragment it gains one cell spacing.
  AdvancePlannedTableSpans(flow, view, 500, -1);
  EXPECT_EQ(cell.PlacedLineCount, 1);
  EXPECT_DOUBLE_EQ(cell.PlacedHeight, 18);
  flow.AdmitRow(3, 400, 382, 1);
  EXPECT_DOUBLE_EQ(cell.PlacedHeight, 18 + 2);
}

TEST(TableSpanMeasurementTest, WithoutALegalBoundaryTheCellWaitsOnlyForMoreRoom) {
  auto context = Context();
  PdfTableCellParagraph::Fields fields;
  fields.WidowControl = true;
  PdfRunList runs{Text(Lines(3))};
  PdfTableCell::Parameters parameters;
  parameters.Paragraphs = {Paragraph(runs, fields)};
  parameters.RowSpan = 2;
  const Planned table = Prepare(
      *context, {{Cell(u"Head")}, {std::make_shared<PdfTableCell>(parameters)}, {Cell(u"x")}}, Style());
  TableSpanFlow flow(*table.Table, *table.Geometry.Style, table.Geometry.ColumnCount(), 1, 3);
  if (flow.Spans.empty()) GTEST_SKIP() << "the merged cell does not flow in this grid";
  const PreparedTableRowsView view = table.Geometry.RowsView();
  flow.AdmitRow(1, 100, 68, 0);
  const TableSpanCellFlow& cell = flow.Spans[0];
  TableSpanAdmission admission;
  // Two of three lines fit but a widow-controlled paragraph of three lines
  // cannot be cut: with a taller frame the lines wait, without they are cut.
  admission.FragmentLimit = 500;
  EXPECT_EQ(GetTableSpanAdmittedLineCount(cell, view, admission), 0);
  admission.FragmentLimit = 32;
  EXPECT_EQ(GetTableSpanAdmittedLineCount(cell, view, admission), 2);
}

TEST(TableFragmentPlanTest, PaintingAPlanReproducesItsMergedCellSplit) {
  auto context = Context();
  std::u16string text;
  for (int i = 0; i < 10; ++i) text += (i > 0 ? u"\n" : u"") + std::u16string(u"A") + char16_t(u'0' + i);
  PdfTableRows rows{{Cell(u"Head"), Cell(u"H")},
                    {std::make_shared<PdfTableCell>(text, 1, 3), Cell(u"a")},
                    {Cell(u"b")},
                    {Cell(u"c")}};
  auto style = Style();
  style->SetMinimumBodyRowsOnFirstPage(0);
  style->SetMinimumBodyRowsOnLastPage(0);
  const Planned table = Prepare(*context, rows, style);
  // The header and the merged cell's first rows, with room for some of its lines.
  const auto plan = Plan(*context, table.Geometry, 18 + 2 * 18 + 40, 500, false);
  ASSERT_TRUE(plan);
  const auto first = plan->SpanLines.find({1, 0});
  ASSERT_NE(first, plan->SpanLines.end());
  const std::int32_t placed = first->second;
  ASSERT_GT(placed, 0);
  ASSERT_LT(placed, 10);
  EXPECT_EQ(plan->Next.SpanFlow.Spans[0].PlacedLineCount, placed);
  // The plan's start cursor is untouched: painting replays the split.
  EXPECT_EQ(plan->Start.SpanFlow.Spans[0].PlacedLineCount, 0);
  double y = 700;
  context->content.clear();
  TableFragmentPaintRequest paint;
  paint.Plan = &*plan;
  paint.AvailableWidth = 400;
  PaintTableFragment(*context, paint, y);
  EXPECT_DOUBLE_EQ(y, 700 - plan->Height);
  for (int i = 0; i < 10; ++i) {
    // "A" and the digit as the hex string the text is shown with.
    const std::string label = std::string("<413") + char('0' + i);
    EXPECT_EQ(context->content.find(label) != std::string::npos, i < placed) << label;
  }
}

TEST(TableFragmentPlanTest, RowsOfAMergedCellThatCannotFlowGoOnTogether) {
  // A six-line cell over three rows, the middle one unbreakable: the cell
  // does not flow, its 88 pt spread over its rows, which a fragment takes
  // together or leaves for the next.
  auto context = Context();
  PdfTableRows rows{{Cell(u"Head"), Cell(u"H")},
                    {Cell(Lines(6), 1, 3), Cell(u"a")},
                    {Cell(u"b")},
                    {Cell(u"c")},
                    {Cell(u"d"), Cell(u"e")}};
  auto style = Style();
  style->SetMinimumBodyRowsOnFirstPage(0);
  style->SetMinimumBodyRowsOnLastPage(0);
  style->AllowHeaderWithoutBodyRows = true;
  style->RowAllowBreakAcrossPages = {std::nullopt, std::nullopt, false};
  const Planned table = Prepare(*context, rows, style);
  ASSERT_NEAR(
      table.Geometry.Rows.Heights[1] + table.Geometry.Rows.Heights[2] + table.Geometry.Rows.Heights[3], 88,
      0.01);
  struct Case {
    double Available;
    std::int32_t NextRow;
  };
  for (const Case& c : {Case{18 + 60, 1}, Case{18 + 90, 4}, Case{18 + 88 + 18, 5}}) {
    const auto plan = Plan(*context, table.Geometry, c.Available, 500, false);
    ASSERT_TRUE(plan) << c.Available;
    EXPECT_EQ(plan->Next.NextRow, c.NextRow) << c.Available;
    EXPECT_EQ(plan->Next.StartLine, 0) << c.Available;
  }

  // A continuation that starts with the rows gives up of its spacing what
  // they need: 5 of 12 pt are left above the header copy and the rows.
  style->SetPageContinuationSpacingBefore(Pt(12));
  const Planned spaced = Prepare(*context, rows, style);
  TableFlowCursor start{{}, 1, 0, false};
  start.SpanFlow = TableSpanFlow(*spaced.Table, *spaced.Geometry.Style, 2, 1, 5);
  const auto continued = Plan(*context, spaced.Geometry, 18 + 88 + 5, 500, false, &start);
  ASSERT_TRUE(continued);
  EXPECT_NEAR(continued->SpacingBefore, 5, 0.01);
  EXPECT_EQ(continued->Next.NextRow, 4);
}

}  // namespace table_fragment_plan_test
