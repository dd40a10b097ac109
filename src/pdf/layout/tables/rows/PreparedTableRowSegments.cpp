/*
 * Measures how tall a piece of a prepared table row is, and how many of its lines fit a given
 * height. A measuring object works out once what the segments of a row share, and is then asked
 * for the height of one line range after another. The fitting search lets the segment grow line by
 * line until it overflows, then hands the count to the paragraph boundary rules, which may lower
 * it. A whole row takes its prepared height in both paths, so fitting and measuring agree on it.
 */
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"

#include <algorithm>
#include <span>

#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {

namespace {

// A segment this much taller than the room still counts as fitting, so rounding in summed heights
// does not cost a line.
constexpr double kTolerance = 0.001;

// The segments of one row, with what every segment shares measured once.
class RowSegmentMeasure {
 public:
  RowSegmentMeasure(const PreparedTableRowsView& table, std::int32_t row)
      : table_(table), row_(row), cells_(GetTableCellLayouts(*table.Table, row, table.ColumnCount)) {
    const PdfTableStyle& style = *table.Style;
    const double leading = table.Rows->Leadings[row];
    // The floor of a segment's height, which holds even when the cells have no lines left in it.
    base_ = GetTableRowInitialTextHeight(*table.Table, row, table.ColumnCount, leading) +
            GetTableRowMaxPaddingTop(*table.Table, style, row, table.ColumnCount) +
            GetTableRowMaxPaddingBottom(*table.Table, style, row, table.ColumnCount);
    paddings_.reserve(cells_.size());
    for (const TableCellLayout& cell : cells_) {
      paddings_.push_back(GetTableCellPaddingTop(style, row, cell.Column) +
                          GetTableCellPaddingBottom(style, row, cell.Column));
    }
  }

  std::span<const TableCellLayout> Cells() const noexcept { return cells_; }

  double Height(std::int32_t startLine, std::int32_t lineCount) const {
    const PreparedFlowTableRows& rows = *table_.Rows;
    const double leading = rows.Leadings[row_];
    double height = base_;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const TableCellLayout& cell = cells_[i];
      const TableCellTextLayout& text = rows.CellLayout(row_, cell.Column);
      // Lines the cell still has in this segment: with startLine 4 and lineCount 3, a cell of 5
      // lines shows 1, and a cell of 2 lines gives -2, raised to 0.
      const std::int32_t shown = std::max(0, std::min(text.LineCount() - startLine, lineCount));
      // A row's objects are painted with its first lines only.
      const std::optional<double> objects =
          startLine > 0 ? std::nullopt
                        : std::optional<double>(rows.CellLayouts[row_]->ContentWidths[cell.Column]);
      height =
          std::max(height, MeasureTableCellContentHeight(text, startLine, cell, shown, leading, objects) +
                               paddings_[i]);
    }
    // Continuation segments are as tall as their content and the floor ask. The fixed or minimum
    // height binds the first segment alone, and as a lower bound: taller content still wins over a
    // fixed height.
    if (startLine > 0) return height;
    const std::optional<double> fixed = GetTableRowFixedHeight(*table_.Style, row_);
    return std::max(height, fixed ? *fixed : GetTableRowMinHeight(*table_.Style, row_));
  }

 private:
  // Held by reference, so the view must outlive the measure.
  const PreparedTableRowsView& table_;
  std::int32_t row_;
  std::span<const TableCellLayout> cells_;
  double base_ = 0;
  // Runs parallel to cells_, not to the columns: after a cell spanning columns 0 and 1, the cell
  // at column 2 has entry 1.
  std::vector<double> paddings_;
};

}  // namespace

double MeasurePreparedTableRowSegmentHeight(const PreparedTableRowsView& table, std::int32_t row,
                                            std::int32_t startLine, std::int32_t lineCount,
                                            bool forceMeasure) {
  const PreparedFlowTableRows& rows = *table.Rows;
  if (startLine == 0 && !forceMeasure && lineCount == rows.LineCounts.at(row)) return rows.Heights[row];
  return RowSegmentMeasure(table, row).Height(startLine, lineCount);
}

std::int32_t GetPreparedTableRowSegmentLineCountThatFits(const PreparedTableRowsView& table,
                                                         const TableRowLineFit& fit) {
  const PreparedFlowTableRows& rows = *table.Rows;
  // A start line at or past the row's end leaves nothing available: the loop does not run and the
  // result is 0.
  std::int32_t available = rows.LineCounts.at(fit.Row) - fit.StartLine;
  if (fit.MaxLineCount) available = std::min(available, *fit.MaxLineCount);
  const RowSegmentMeasure measure(table, fit.Row);
  std::int32_t fitting = 0;
  while (fitting < available) {
    const std::int32_t count = fitting + 1;
    // The count that completes the row is tested against the prepared height, the one an unforced
    // measurement returns, and not against a fresh measurement that could differ.
    const double height = fit.StartLine == 0 && count == rows.LineCounts[fit.Row]
                              ? rows.Heights[fit.Row]
                              : measure.Height(fit.StartLine, count);
    if (height > fit.AvailableHeight + kTolerance) break;
    fitting = count;
  }
  TableFragmentBoundary boundary;
  boundary.StartLine = fit.StartLine;
  boundary.LineCount = fitting;
  boundary.KeepHeight = fit.ParagraphAllowance;
  boundary.FirstFragment = fit.FirstFragment;
  // When not even one line fits, the count passed on is 0 and comes back as 0, whatever
  // ZeroWhenNoBoundary says. That flag matters only when lines fit but no allowed cut is found
  // among them.
  return LimitTableRowFragmentToParagraphBoundaries(rows, fit.Row, measure.Cells(), boundary,
                                                    fit.ZeroWhenNoBoundary);
}

std::vector<double> GetTableRemainingHeights(const std::vector<double>& heights, double spacing) {
  std::vector<double> remaining(heights.size() + 1, 0.0);
  // Runs from the last row up, since each entry builds on the one after it. Heights 10, 20, 30
  // with spacing 2 give 64, 52, 30, 0; no rows give a single 0.
  for (std::size_t i = heights.size(); i-- > 0;) {
    remaining[i] = heights[i] + (i + 1 < heights.size() ? spacing : 0) + remaining[i + 1];
  }
  return remaining;
}

}  // namespace marlune::pdf
