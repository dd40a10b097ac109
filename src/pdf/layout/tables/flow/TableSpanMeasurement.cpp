/*
 * Works out how merged cells divide over page fragments: how many lines a piece may take, how much
 * height the rest needs, which row heights end cleanly at a line, and which corners are rounded.
 * Everything is derived from a cell's progress (lines placed, height placed, height pending)
 * together with the text and leading of its start row. Most functions only read that progress.
 * AdvancePlannedTableSpans moves it forward without painting, and ReserveTableSpanRemainder writes
 * row heights.
 */
#include "pdf/layout/tables/flow/TableSpanMeasurement.h"

#include <algorithm>
#include <set>

#include "core/math/NanMinMax.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"
#include "pdf/layout/tables/rows/TableMergedCellSkips.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {
namespace {

// Points. It absorbs rounding when heights are compared.
constexpr double kTolerance = 0.001;

// A merged cell's text is stored under the row it starts in, whichever row is being laid out.
const TableCellTextLayout& TextOf(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics) {
  return metrics.Rows->CellLayout(cell.StartRow, cell.Layout.Column);
}

double LeadingOf(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics) {
  return metrics.Rows->Leadings[cell.StartRow];
}

// Both paddings are charged in full to every piece of a cell, not just to its first and last.
double Paddings(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics) {
  return GetTableCellPaddingTop(*metrics.Style, cell.StartRow, cell.Layout.Column) +
         GetTableCellPaddingBottom(*metrics.Style, cell.StartRow, cell.Layout.Column);
}

std::int32_t RemainingLines(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics) {
  return std::max(0, TextOf(cell, metrics).LineCount() - cell.PlacedLineCount);
}

// Measures from the first unplaced line, so the result shrinks as the cell is placed.
double ContentHeight(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics, std::int32_t lines) {
  // A merged cell that flows holds no objects.
  return MeasureTableCellContentHeight(TextOf(cell, metrics), cell.PlacedLineCount, cell.Layout, lines,
                                       LeadingOf(cell, metrics), std::nullopt);
}

int LinesFitting(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics, double height,
                 std::int32_t limit) {
  TableCellLineFit fit;
  fit.FirstLine = cell.PlacedLineCount;
  fit.LineLimit = limit;
  fit.DefaultLineHeight = LeadingOf(cell, metrics);
  fit.AvailableHeight = height;
  return LimitTableCellLineCountToHeight(TextOf(cell, metrics), fit);
}

TableFragmentBoundary FragmentAfter(const TableSpanCellFlow& cell, int lines, double keepHeight) {
  TableFragmentBoundary fragment;
  fragment.StartLine = cell.PlacedLineCount;
  fragment.LineCount = lines;
  fragment.KeepHeight = keepHeight;
  return fragment;
}

// Active cells whose last row is the row.
template <typename Visit>
void ForCellsEndingAt(const TableSpanFlow& flow, std::int32_t row, Visit visit) {
  // EndRow is exclusive: a cell with EndRow 5 is visited for row 4. Cells that are not active are
  // never visited.
  for (std::size_t index : flow.ActiveSpans) {
    const TableSpanCellFlow& cell = flow.Spans[index];
    if (cell.EndRow() == row + 1) visit(cell);
  }
}

}  // namespace

double ResolveTableSpanAlignmentLeadingHeight(const TableSpanCellFlow& cell,
                                              const TableSpanMetrics& metrics) {
  // Once resolved the value is frozen, so later changes to row heights do not shift text that has
  // already begun.
  if (cell.AlignmentLeadingResolved) return cell.AlignmentLeadingHeight;
  const PdfCellVerticalAlign alignment =
      GetTableCellVerticalAlignment(*metrics.Style, cell.StartRow, cell.Layout.Column);
  if (alignment == PdfCellVerticalAlign::Top) return 0;
  const double area =
      GetTableCellHeight(metrics.Rows->Heights, cell.StartRow, metrics.CellSpacing, cell.Layout.RowSpan);
  const TableCellTextLayout& text = TextOf(cell, metrics);
  const double content = MeasureTableCellContentHeight(text, 0, cell.Layout, text.LineCount(),
                                                       LeadingOf(cell, metrics), std::nullopt);
  const double free = std::max(0.0, area - Paddings(cell, metrics) - content);
  // With an area of 200, paddings of 10 and content of 90, 100 is free: middle gives 50, bottom
  // gives 100. Text taller than the area gives 0.
  return alignment == PdfCellVerticalAlign::Middle ? free * 0.5 : free;
}

std::int32_t GetTableSpanAdmittedLineCount(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics,
                                           const TableSpanAdmission& admission) {
  const double pads = Paddings(cell, metrics);
  const double leading = admission.Leading.value_or(cell.AlignmentLeadingHeight);
  const double placed = admission.Placed.value_or(cell.PlacedHeight);
  // Empty height that earlier pieces already used is not charged again.
  const double remainingLeading = std::max(0.0, leading - placed);
  const double available = admission.Available.value_or(cell.FragmentHeight);
  // With 100 pending, paddings of 10 and 40 of leading height left, 50 remains for text, which
  // holds four lines of 12.
  const double room = std::max(0.0, available - pads - remainingLeading);
  const std::int32_t fit = LinesFitting(cell, metrics, room, RemainingLines(cell, metrics));
  // What a fresh fragment would offer the text. It also serves as the keep height for the
  // paragraph rules.
  const double wholeRoom = std::max(0.0, admission.FragmentLimit - admission.LimitReduction - pads);
  const TableCellTextLayout& text = TextOf(cell, metrics);
  const int legal =
      fit == 0 ? 0
               : LimitTableCellFragmentToParagraphBoundaries(text, FragmentAfter(cell, fit, wholeRoom), true);
  if (legal > 0 || fit == 0) return legal;
  // No legal break exists here. If a whole frame has more room, for example 690 against 50, the
  // cell takes nothing and waits. If it has no more room, waiting would never help, so the lines
  // that fit are taken regardless of paragraph rules.
  return wholeRoom > room + kTolerance ? 0 : fit;
}

std::int32_t GetTableSpanRemainingLineCount(const TableSpanFlow& flow, const TableSpanMetrics& metrics,
                                            std::int32_t row) {
  // Stays 0 when no active cell ends at the row.
  std::int32_t most = 0;
  ForCellsEndingAt(flow, row, [&](const TableSpanCellFlow& cell) {
    most = std::max(most, RemainingLines(cell, metrics));
  });
  return most;
}

double MeasureTableSpanRemainderHeight(const TableSpanFlow& flow, const TableSpanMetrics& metrics,
                                       std::int32_t row, std::optional<double> available,
                                       bool subtractPending) {
  double height = 0;
  ForCellsEndingAt(flow, row, [&](const TableSpanCellFlow& cell) {
    const std::int32_t remaining = RemainingLines(cell, metrics);
    if (remaining <= 0) return;
    const double pads = Paddings(cell, metrics);
    std::int32_t lines = remaining;
    double floor = 0;
    if (available) {
      const double room = std::max(0.0, *available - pads);
      const int fit = LinesFitting(cell, metrics, room, remaining);
      const TableCellTextLayout& text = TextOf(cell, metrics);
      lines = 0;
      // Looks for the smallest legal piece, so the first allowed break wins even when more lines
      // would fit.
      for (int n = 1; n <= fit && lines == 0; ++n) {
        if (IsTableCellFragmentBoundaryAllowed(text, FragmentAfter(cell, n, room))) lines = n;
      }
      // With no legal break, one line is the least to ask for. If lines did fit, the need is
      // raised to the full available height. With paddings of 10, lines of 12 and 60 available
      // that gives 60; with only 15 available nothing fits and the result is 22, more than there
      // is.
      if (lines == 0) {
        lines = 1;
        if (fit > 0) floor = *available;
      }
    }
    const double needed = std::max(floor, pads + ContentHeight(cell, metrics, lines)) -
                          (subtractPending ? cell.FragmentHeight : 0);
    // Pending height can exceed the need and make it negative; starting from 0 keeps the result
    // from going below zero.
    height = std::max(height, needed);
  });
  return height;
}

std::vector<double> GetTableSpanFragmentHeightCandidates(const TableSpanFlow& flow,
                                                         const TableSpanMetrics& metrics, std::int32_t row,
                                                         double upper, double lower) {
  std::set<double> heights{upper, lower};
  // Spans are in start-row order: a cell covering the row starts within the
  // largest row span above it.
  const std::int32_t reach = GetTableMaxRowSpan(*metrics.Table, metrics.ColumnCount);
  const auto byStart = [](const TableSpanCellFlow& span, std::int32_t start) {
    return span.StartRow < start;
  };
  // Needs the spans sorted by start row. For row 10 and a largest span of 3 the search begins at
  // start row 8, as a cell starting at row 7 has ended by row 10.
  const auto first = std::lower_bound(flow.Spans.begin(), flow.Spans.end(), row - reach + 1, byStart);
  for (auto it = first; it != flow.Spans.end() && it->StartRow <= row; ++it) {
    const TableSpanCellFlow& cell = *it;
    if (row >= cell.EndRow()) continue;
    const TableCellTextLayout& text = TextOf(cell, metrics);
    const double leading =
        std::max(0.0, ResolveTableSpanAlignmentLeadingHeight(cell, metrics) - cell.PlacedHeight);
    // The pending part already holds some height, so it is taken off. With paddings of 10, no
    // leading height and 30 pending, four lines of 12 need a row of 10 + 48 - 30 = 28.
    const double base = Paddings(cell, metrics) + leading - cell.FragmentHeight;
    const std::int32_t remaining = RemainingLines(cell, metrics);
    for (std::int32_t lines = 1; lines <= remaining; ++lines) {
      const double candidate =
          base + MeasureTableCellTextHeight(text, cell.PlacedLineCount, lines, LeadingOf(cell, metrics));
      // More lines only make the cell taller, so no later count can fit either.
      if (candidate > upper + kTolerance) break;
      if (candidate >= lower - kTolerance) heights.insert(std::max(candidate, lower));
    }
  }
  std::vector<double> result;
  for (auto it = heights.rbegin(); it != heights.rend(); ++it) {
    // The bounds are checked here too: a height near zero is dropped, and the list is empty when
    // lower lies clearly above upper.
    if (*it > kTolerance && *it >= lower - kTolerance && *it <= upper + kTolerance) result.push_back(*it);
  }
  return result;
}

void ReserveTableSpanRemainder(const TableSpanFlow& flow, const TableSpanMetrics& metrics,
                               PreparedFlowTableRows& rows, std::int32_t row, double available) {
  using core::math::NanMax;
  using core::math::NanMin;
  if (GetTableRowFixedHeight(*metrics.Style, row)) return;
  double& height = rows.Heights[row];
  // A covered row is cut to the available height but never below its own. The cells ending here
  // may then raise it: a height of 60 with 120 available and a need of 90 becomes 90.
  if (flow.IsCoveredRow(row)) height = NanMax(NanMin(height, available), rows.OwnHeights[row]);
  ForCellsEndingAt(flow, row, [&](const TableSpanCellFlow& cell) {
    const std::int32_t remaining = RemainingLines(cell, metrics);
    if (remaining <= 0) return;
    const double needed =
        Paddings(cell, metrics) + ContentHeight(cell, metrics, remaining) - cell.FragmentHeight;
    height = NanMax(height, NanMin(needed, available));
  });
}

// Selects cells by the same pending-height and row tests as the painting flush, so the returned
// map can serve as its planned lines. It changes the flow it is given.
TableSpanLineCounts AdvancePlannedTableSpans(TableSpanFlow& flow, const TableSpanMetrics& metrics,
                                             double fragmentLimit, std::int32_t row) {
  TableSpanLineCounts committed;
  for (std::size_t index : flow.ActiveSpans) {
    TableSpanCellFlow& cell = flow.Spans[index];
    if (cell.FragmentHeight <= kTolerance || (row >= 0 && cell.EndRow() != row + 1)) continue;
    if (!cell.AlignmentLeadingResolved) {
      cell.AlignmentLeadingHeight = ResolveTableSpanAlignmentLeadingHeight(cell, metrics);
      cell.AlignmentLeadingResolved = true;
    }
    TableSpanAdmission admission;
    admission.FragmentLimit = fragmentLimit;
    const std::int32_t lines = GetTableSpanAdmittedLineCount(cell, metrics, admission);
    // Recorded even when no line is admitted, because the flush looks up every cell it selects.
    committed[TableSpanKey{cell.StartRow, cell.Layout.Column}] = lines;
    cell.PlacedLineCount += lines;
    cell.HasPlacedContent = true;
    // The height counts as placed even if no line was, which is how the alignment's empty height
    // gets used up across fragments.
    cell.PlacedHeight += cell.FragmentHeight;
    cell.FragmentHeight = 0;
  }
  return committed;
}

PdfRoundedCorners GetTableSpanFragmentCorners(const TableSpanCellFlow& cell,
                                              const TableSpanCornerQuery& query) {
  if (query.Radius <= 0) return {};
  // Depends on HasPlacedContent, so it must be asked before the current piece is committed.
  const bool top = query.TopAllowed && cell.StartRow == 0 && !cell.HasPlacedContent;
  const bool bottom = query.BottomAllowed && cell.EndRow() == query.RowCount && !query.ContentContinues;
  const bool left = cell.Layout.Column == 0;
  // A cell at column 1 spanning 2 of 3 columns touches the right edge (1 + 2 = 3).
  const bool right = cell.Layout.Column + cell.Layout.ColumnSpan == query.ColumnCount;
  return {top && left, top && right, bottom && right, bottom && left};
}

}  // namespace marlune::pdf
