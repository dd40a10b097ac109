#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/layout/tables/rows/FlowTableRowPreparation.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"

using namespace tabletest;

namespace flow_table_rows_test {

namespace {

// Another test of a unity batch may bring a Pt of its own.
using pdftest::Pt;

std::unique_ptr<LayoutContext> Context(marlune::core::CancellationToken cancellation = {}) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetDefaultFontSize(Pt(10));
  LayoutContextInputs inputs;
  inputs.Options = options;
  inputs.Cancellation = cancellation;
  return std::make_unique<LayoutContext>(std::move(inputs));
}

// One header row is the default; these tables have none unless asked.
PdfTableStylePtr Style(std::int32_t headerRows = 0) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(headerRows);
  return style;
}

// A table prepared at fixed column widths (10 pt text, 14 pt leading, 2 pt
// top and bottom paddings).
struct Prepared {
  std::shared_ptr<TableBlock> Table;
  std::vector<double> Widths;
  PreparedFlowTableRows Rows;

  PreparedTableRowsView View() const {
    return {Table.get(), Table->Style().get(), &Rows, Table->ColumnCount(), &Widths, 0};
  }
};

FlowTableRowsRequest Request(const TableBlock& table, const std::vector<double>& widths) {
  FlowTableRowsRequest request;
  request.Table = &table;
  request.Style = table.Style().get();
  request.ColumnCount = table.ColumnCount();
  request.ColumnWidths = &widths;
  request.HeaderRowCount = table.Style()->HeaderRowCount();
  request.FooterStartRow = static_cast<std::int32_t>(table.Rows().size()) - table.Style()->FooterRowCount();
  return request;
}

Prepared Prepare(LayoutContext& context, const PdfTableRows& rows, const PdfTableStylePtr& style,
                 std::vector<double> widths) {
  Prepared prepared{Table(rows, style), std::move(widths), {}};
  prepared.Rows = PrepareFlowTableRows(context, Request(*prepared.Table, prepared.Widths));
  return prepared;
}

std::u16string Lines(int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i)
    text += (i > 1 ? u"\n" : u"") + std::u16string(u"Satir ") + char16_t(u'0' + i % 10);
  return text;
}

PdfTableCellPtr LinesCell(int count, std::int32_t rowSpan = 1) {
  return std::make_shared<PdfTableCell>(Lines(count), 1, rowSpan);
}

}  // namespace

TEST(FlowTableRows, PreparesRowsWithFixedMinimumAndEmptyHeights) {
  const auto context = Context();
  auto style = Style(1);
  style->SetFixedRowHeights({std::nullopt, Pt(20)});
  style->SetRowMinHeights({std::nullopt, std::nullopt, Pt(30)});
  const Prepared prepared = Prepare(
      *context, {{Cell(u""), Cell(u"")}, {LinesCell(4), Cell(u"")}, {Cell(u""), Cell(u"")}}, style, {60, 60});
  const PreparedFlowTableRows& rows = prepared.Rows;
  ASSERT_EQ(rows.RowCount(), 3);
  // An empty row: one line of the leading and the paddings; the header is bold.
  EXPECT_EQ(rows.LineCounts[0], 1);
  EXPECT_DOUBLE_EQ(rows.Leadings[0], 14);
  EXPECT_DOUBLE_EQ(rows.Heights[0], 18);
  EXPECT_TRUE(rows.BoldRows[0]);
  EXPECT_FALSE(rows.BoldRows[1]);
  EXPECT_DOUBLE_EQ(rows.FontScales[1], 1);
  // A fixed 20 pt row keeps 20 with 60 pt of text; its first segment of
  // fewer lines measures at least 20, and more when its content needs it.
  EXPECT_EQ(rows.LineCounts[1], 4);
  EXPECT_DOUBLE_EQ(rows.Heights[1], 20);
  EXPECT_DOUBLE_EQ(rows.OwnHeights[1], 20);
  EXPECT_DOUBLE_EQ(MeasurePreparedTableRowSegmentHeight(prepared.View(), 1, 0, 4), 20);
  EXPECT_DOUBLE_EQ(MeasurePreparedTableRowSegmentHeight(prepared.View(), 1, 0, 1), 20);
  EXPECT_GT(MeasurePreparedTableRowSegmentHeight(prepared.View(), 1, 0, 3), 42);
  EXPECT_GT(MeasurePreparedTableRowSegmentHeight(prepared.View(), 1, 0, 4, true), 56);
  // A later segment has no floor.
  EXPECT_LT(MeasurePreparedTableRowSegmentHeight(prepared.View(), 1, 3, 1), 20);
  // The row's minimum height.
  EXPECT_DOUBLE_EQ(rows.Heights[2], 30);
  // Columns where no cell starts hold one empty line.
  const Prepared narrow = Prepare(*context, {{Cell(u"a")}, {Cell(u"b", 2)}}, Style(), {40, 40});
  EXPECT_EQ(narrow.Rows.CellLayout(0, 1).LineCount(), 1);
  EXPECT_DOUBLE_EQ(narrow.Rows.CellLayout(0, 1).LineHeights()[0], 14);
  // No rows: no entries.
  EXPECT_EQ(Prepare(*context, {}, Style(), {}).Rows.RowCount(), 0);
}

TEST(FlowTableRows, MergedRotatedAndNarrowCells) {
  const auto context = Context();
  // A three-row merged cell of ten lines beside one-line cells.
  const Prepared merged = Prepare(
      *context, {{LinesCell(10, 3), Cell(u"a")}, {Cell(u"b")}, {Cell(u"c")}, {Cell(u"d"), Cell(u"e")}},
      Style(), {60, 60});
  const PreparedFlowTableRows& rows = merged.Rows;
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(rows.LineCounts[row], 1) << row;
    EXPECT_NEAR(rows.OwnHeights[row], 18, 0.5) << row;
  }
  const double spread = rows.Heights[0] + rows.Heights[1] + rows.Heights[2];
  EXPECT_GE(spread + 0.001, MeasureTableCellTextHeight(rows.CellLayout(0, 0), 0, 10, 14) + 4);
  EXPECT_DOUBLE_EQ(rows.Heights[0], rows.Heights[1]);
  EXPECT_DOUBLE_EQ(rows.Heights[3], rows.OwnHeights[3]);

  // A quarter-turned cell of five lines counts one line.
  PdfTableCell::Parameters turned;
  turned.Runs = {Text(Lines(5))};
  turned.TextRotation = 90;
  const Prepared rotated =
      Prepare(*context, {{std::make_shared<PdfTableCell>(turned), Cell(u"x")}}, Style(), {60, 60});
  EXPECT_EQ(rotated.Rows.CellLayout(0, 0).LineCount(), 5);
  EXPECT_EQ(rotated.Rows.LineCounts[0], 1);

  // A content width below 1 pt is laid out at 1 pt: every letter on a line.
  const Prepared thin = Prepare(*context, {{Cell(u"abc")}}, Style(), {5});
  EXPECT_EQ(thin.Rows.CellLayout(0, 0).LineCount(), 3);
  EXPECT_EQ(thin.Rows.CellLayouts[0]->ContentWidths[0], 1);
}

TEST(FlowTableRows, ContinuesASplitRowAndKeepsOtherRowsText) {
  const auto context = Context();
  auto style = Style();
  style->SetFontSize(Pt(10));
  const Prepared first =
      Prepare(*context, {{Cell(u"Kod"), LinesCell(6)}, {Cell(u"Kod"), Cell(u"son")}}, style, {60, 60});
  struct Case {
    double NewSize;
    double Leading;
  };
  // A size within 0.001 keeps the earlier leading exactly; a larger change
  // takes a new one; the smaller of the two sizes is kept.
  for (const Case c : {Case{10.0004, 14}, Case{9.9996, 14}, Case{9.99, 9.99 * 1.4}}) {
    auto continued = std::static_pointer_cast<PdfTableStyle>(style->Clone());
    continued->SetFontSize(Pt(c.NewSize));
    FlowTableRowsRequest request = Request(*first.Table, first.Widths);
    request.Style = continued.get();
    request.PreviousRows = &first.Rows;
    request.ContinuationRow = 0;
    request.ConsumedLineCount = 2;
    const PreparedFlowTableRows rows = PrepareFlowTableRows(*context, request);
    EXPECT_NEAR(rows.Leadings[0], c.Leading, 1e-3) << c.NewSize;
    if (c.Leading == 14) {
      EXPECT_DOUBLE_EQ(rows.Leadings[0], first.Rows.Leadings[0]) << c.NewSize;
    }
    EXPECT_LE(rows.FontSizes[0], 10.0) << c.NewSize;
    // The numbering goes on: two placeholders, then the four lines left.
    const TableCellTextLayout& rest = rows.CellLayout(0, 1);
    EXPECT_EQ(rest.LineCount(), 6);
    EXPECT_TRUE(rest.Lines()[1].Segments.empty());
    EXPECT_FALSE(rest.Lines()[2].Segments.empty());
    EXPECT_TRUE(rows.CellLayouts[0]->Continued);
  }

  // Laid out again with a style that only raises top paddings, the other
  // rows keep their very layouts; other widths wrap again.
  auto raised = std::static_pointer_cast<PdfTableStyle>(style->Clone());
  raised->SetCellPaddingTop(Pt(5));
  FlowTableRowsRequest again = Request(*first.Table, first.Widths);
  again.Style = raised.get();
  again.PreviousRows = &first.Rows;
  const PreparedFlowTableRows kept = PrepareFlowTableRows(*context, again);
  EXPECT_EQ(kept.CellLayouts[1], first.Rows.CellLayouts[1]);
  EXPECT_DOUBLE_EQ(kept.Heights[1], first.Rows.Heights[1] + 3);
  const std::vector<double> wider{70, 60};
  again.ColumnWidths = &wider;
  EXPECT_NE(PrepareFlowTableRows(*context, again).CellLayouts[1], first.Rows.CellLayouts[1]);
}

TEST(FlowTableRows, FlowingMergedCellsContinueAfterTheirPlacedLines) {
  const auto context = Context();
  const Prepared first = Prepare(
      *context, {{LinesCell(8, 2), Cell(u"a")}, {Cell(u"b")}, {Cell(u"c"), Cell(u"d")}}, Style(), {60, 60});
  TableSpanFlow flow(*first.Table, *first.Table->Style(), 2, 0, 3);
  ASSERT_EQ(flow.Spans.size(), 1u);
  flow.Spans[0].PlacedLineCount = 3;
  FlowTableRowsRequest request = Request(*first.Table, first.Widths);
  request.PreviousRows = &first.Rows;
  request.SpanFlow = &flow;
  const PreparedFlowTableRows rows = PrepareFlowTableRows(*context, request);
  EXPECT_TRUE(rows.CellLayout(0, 0).Lines()[2].Segments.empty());
  EXPECT_FALSE(rows.CellLayout(0, 0).Lines()[3].Segments.empty());
  // Without an earlier preparation nothing continues.
  request.PreviousRows = nullptr;
  EXPECT_FALSE(PrepareFlowTableRows(*context, request).CellLayout(0, 0).Lines()[0].Segments.empty());
}

TEST(FlowTableRows, StopsAtARowWhenCancelled) {
  marlune::core::CancellationSource source;
  source.Cancel();
  const auto context = Context(source.Token());
  const auto table = TextTable({{u"a"}}, Style());
  const std::vector<double> widths{50};
  EXPECT_THROW(PrepareFlowTableRows(*context, Request(*table, widths)),
               marlune::core::OperationCanceledError);
}

TEST(FlowTableRows, CountsTheLinesThatFitAndTheRemainingHeights) {
  const auto context = Context();
  const Prepared prepared = Prepare(*context, {{LinesCell(6)}, {Cell(u"x")}}, Style(), {80});
  TableRowLineFit fit;
  fit.AvailableHeight = MeasurePreparedTableRowSegmentHeight(prepared.View(), 0, 0, 3) + 0.0005;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 3);
  fit.AvailableHeight -= 0.002;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 2);
  fit.AvailableHeight = 1000;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 6);
  fit.MaxLineCount = 4;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 4);
  fit.MaxLineCount = 0;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 0);
  fit.MaxLineCount.reset();
  fit.StartLine = 4;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 2);
  // A plain cell's single first line needs the first-fragment leave.
  fit = {};
  fit.AvailableHeight = MeasurePreparedTableRowSegmentHeight(prepared.View(), 0, 0, 1) + 0.0005;
  fit.FirstFragment = true;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 1);
  fit.ZeroWhenNoBoundary = true;
  EXPECT_EQ(GetPreparedTableRowSegmentLineCountThatFits(prepared.View(), fit), 0);

  EXPECT_EQ(GetTableRemainingHeights({10, 20, 30}, 2), (std::vector<double>{64, 52, 30, 0}));
  EXPECT_EQ(GetTableRemainingHeights({}, 2), (std::vector<double>{0}));
}

TEST(FlowTableRows, FragmentBoundariesFollowParagraphPagination) {
  // Cells of paragraphs of the given line counts, one 10 pt line each.
  const auto layout = [](const std::vector<std::pair<int, PdfTableCellParagraph::Fields>>& paragraphs) {
    TableCellTextLayoutParts parts;
    parts.ParagraphRanges.emplace();
    for (const auto& [lines, fields] : paragraphs) {
      parts.ParagraphRanges->push_back(
          {Paragraph({Text(u"p")}, fields), static_cast<int>(parts.Lines.size()), lines});
      for (int i = 0; i < lines; ++i) {
        parts.Lines.emplace_back();
        parts.LineHeights.push_back(10);
      }
    }
    return TableCellTextLayout(std::move(parts));
  };
  PdfTableCellParagraph::Fields widow;
  widow.WidowControl = true;
  PdfTableCellParagraph::Fields free;
  free.WidowControl = false;
  const auto cuts = [](const TableCellTextLayout& text, double keepHeight = 1000) {
    std::vector<int> allowed;
    for (int n = 1; n < text.LineCount(); ++n) {
      if (IsTableCellFragmentBoundaryAllowed(text, {0, n, keepHeight, false})) allowed.push_back(n);
    }
    return allowed;
  };
  // With widow control two lines cannot be cut, three not at all, four only in the middle.
  EXPECT_EQ(cuts(layout({{2, widow}, {1, free}})), (std::vector<int>{2}));
  EXPECT_EQ(cuts(layout({{3, widow}, {1, free}})), (std::vector<int>{3}));
  EXPECT_EQ(cuts(layout({{4, widow}, {1, free}})), (std::vector<int>{2, 4}));
  // Counting from the fragment's start inside a paragraph.
  EXPECT_FALSE(IsTableCellFragmentBoundaryAllowed(layout({{6, widow}}), {3, 1, 1000, false}));
  EXPECT_TRUE(IsTableCellFragmentBoundaryAllowed(layout({{6, widow}}), {2, 2, 1000, false}));
  // A paragraph kept with the next one is cut after only when it is the cell's last.
  PdfTableCellParagraph::Fields withNext = free;
  withNext.KeepWithNext = true;
  EXPECT_EQ(cuts(layout({{1, withNext}, {1, withNext}, {2, free}})), (std::vector<int>{3}));
  // A kept paragraph that fits a frame stays whole; one taller may be cut anywhere.
  PdfTableCellParagraph::Fields together = free;
  together.KeepTogether = true;
  EXPECT_EQ(cuts(layout({{3, together}, {1, free}}), 30), (std::vector<int>{3}));
  EXPECT_EQ(cuts(layout({{3, together}, {1, free}}), 29.99), (std::vector<int>{1, 2, 3}));
  // A single first line needs every paragraph of the cell to set widow control.
  PdfTableCellParagraph::Fields unset;
  EXPECT_FALSE(IsTableCellFragmentBoundaryAllowed(layout({{1, free}, {2, unset}}), {0, 1, 1000, true}));
  EXPECT_TRUE(IsTableCellFragmentBoundaryAllowed(layout({{1, free}, {2, free}}), {0, 1, 1000, true}));
  // A cell that ends at the cut imposes nothing.
  EXPECT_TRUE(IsTableCellFragmentBoundaryAllowed(layout({{3, widow}}), {0, 3, 1000, true}));
  // Limiting: the largest allowed count, else 0 when strict.
  EXPECT_EQ(
      LimitTableCellFragmentToParagraphBoundaries(layout({{4, widow}, {1, free}}), {0, 3, 1000, false}, true),
      2);
  EXPECT_EQ(LimitTableCellFragmentToParagraphBoundaries(layout({{3, widow}}), {0, 2, 1000, false}, true), 0);
  EXPECT_EQ(LimitTableCellFragmentToParagraphBoundaries(layout({{3, widow}}), {0, 2, 1000, false}, false), 2);
}

TEST(FlowTableRows, SpanFlowAdmitsRowsOfItsMergedCells) {
  auto style = Style(1);
  style->SetFixedRowHeights({std::nullopt, std::nullopt, std::nullopt, std::nullopt, Pt(20)});
  const auto table = Table({{Cell(u"h", 1, 1), Cell(u"h")},
                            {Cell(u"m", 1, 2), Cell(u"a")},
                            {Cell(u"b")},
                            {Cell(u"fixed", 1, 2), Cell(u"c")},
                            {Cell(u"d")}},
                           style);
  TableSpanFlow flow(*table, *style, 2, 1, 5);
  // The cell over a fixed-height row does not flow.
  ASSERT_EQ(flow.Spans.size(), 1u);
  EXPECT_NE(flow.FindByStart(1, 0), nullptr);
  EXPECT_EQ(flow.FindByStart(3, 0), nullptr);
  EXPECT_TRUE(flow.IsCoveredRow(2));
  EXPECT_FALSE(flow.IsCoveredRow(3));

  flow.AdmitRow(1, 700, 680, 2);
  flow.AdmitRow(1, 680, 670, 2);  // a further segment lengthens the last one
  const TableSpanCellFlow& span = flow.Spans[0];
  EXPECT_EQ(span.RowSegments, (std::vector<double>{30}));
  flow.AdmitRow(2, 668, 650, 2);  // the spacing above goes to the row before
  EXPECT_EQ(span.RowSegments, (std::vector<double>{32, 18}));
  EXPECT_DOUBLE_EQ(span.FragmentHeight, 50);
  // A copy is an independent cursor.
  TableSpanFlow copy = flow;
  copy.AdmitRow(3, 640, 620, 2);
  EXPECT_TRUE(copy.ActiveSpans.empty());
  EXPECT_EQ(flow.ActiveSpans.size(), 1u);

  // Resumed one row lower in a later fragment, the cell gains one spacing.
  TableSpanFlow resumed(*table, *style, 2, 1, 5);
  resumed.AdmitRow(1, 700, 680, 2);
  TableSpanCellFlow& cut = resumed.Spans[0];
  cut.PlacedHeight = cut.FragmentHeight;
  cut.FragmentHeight = 0;
  resumed.AdmitRow(2, 800, 790, 2);
  EXPECT_DOUBLE_EQ(cut.PlacedHeight, 22);
  EXPECT_DOUBLE_EQ(cut.FragmentTop, 800);
  EXPECT_EQ(cut.FragmentFirstRow, 2);
}

TEST(FlowTableRows, ALongTableLetsItsBodyRowsTextGoAndWrapsItAgainAlike) {
  const auto context = Context();
  const auto bodyRow = [](int i) -> PdfTableRow {
    return {LinesCell(1 + i % 3), Cell(u"Kavrulmus ic findik " + std::u16string(1, char16_t(u'a' + i % 26)))};
  };
  PdfTableRows many{{Cell(u"Ad"), Cell(u"Not")}};
  for (int i = 1; i < 100; ++i) many.push_back(bodyRow(i));
  Prepared table = Prepare(*context, many, Style(1), {60, 50});
  EXPECT_FALSE(table.Rows.CellLayouts[80]->Released());
  // Past the bytes a table keeps (none here), the body rows let their text
  // go; the header row keeps it.
  FlowTableRowsRequest request = Request(*table.Table, table.Widths);
  request.KeptTextBytes = 0;
  table.Rows = PrepareFlowTableRows(*context, request);
  const PreparedFlowTableRows& rows = table.Rows;
  EXPECT_FALSE(rows.CellLayouts[0]->Released());
  ASSERT_TRUE(rows.CellLayouts[80]->Released());

  // The row wraps again as it was measured, and as the same row does in a
  // short table, which keeps its text.
  const Prepared shortTable = Prepare(*context, {many[0], bodyRow(80)}, Style(1), {60, 50});
  ASSERT_FALSE(shortTable.Rows.CellLayouts[1]->Released());
  EXPECT_DOUBLE_EQ(rows.Heights[80], shortTable.Rows.Heights[1]);
  EXPECT_EQ(rows.LineCounts[80], shortTable.Rows.LineCounts[1]);
  for (std::int32_t column = 0; column < 2; ++column) {
    const TableCellTextLayout& again = rows.CellLayout(80, column);
    const TableCellTextLayout& kept = shortTable.Rows.CellLayout(1, column);
    ASSERT_EQ(again.LineCount(), kept.LineCount());
    EXPECT_EQ(again.LineHeights(), kept.LineHeights());
    for (int line = 0; line < kept.LineCount(); ++line)
      EXPECT_EQ(again.Lines()[line].Segments.size(), kept.Lines()[line].Segments.size());
  }
  // Read again while it is among the last rows wrapped, the row is not wrapped anew.
  EXPECT_EQ(&rows.CellLayout(80, 1), &rows.CellLayout(80, 1));

  // Prepared again for a later frame, the row keeps its measurement without
  // wrapping, and continues from its lines wrapped again when split.
  auto raised = std::static_pointer_cast<PdfTableStyle>(Style(1)->Clone());
  raised->SetCellPaddingTop(Pt(5));
  FlowTableRowsRequest again = request;
  again.Style = raised.get();
  again.PreviousRows = &rows;
  const PreparedFlowTableRows later = PrepareFlowTableRows(*context, again);
  EXPECT_EQ(later.CellLayouts[80], rows.CellLayouts[80]);
  EXPECT_DOUBLE_EQ(later.Heights[80], rows.Heights[80] + 3);
  again.ContinuationRow = 80;
  again.ConsumedLineCount = 1;
  const PreparedFlowTableRows split = PrepareFlowTableRows(*context, again);
  EXPECT_TRUE(split.CellLayouts[80]->Continued);
  EXPECT_TRUE(split.CellLayout(80, 0).Lines()[0].Segments.empty());
  EXPECT_FALSE(split.CellLayout(80, 0).Lines()[1].Segments.empty());
}

}  // namespace flow_table_rows_test
