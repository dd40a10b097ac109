/*
 * Tracks merged cells whose content runs over several rows and across table fragments. The
 * constructor collects the qualifying cells in row order and indexes them by start cell and by
 * covered row; admitting rows then moves cells in and out of the active list and grows their
 * current part. Rows have to be admitted in ascending order, because the position of the next cell
 * to join never moves back.
 */
#include "pdf/layout/tables/flow/TableSpanFlow.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/tables/TableRowMetrics.h"

namespace marlune::pdf {
namespace {

constexpr double kTolerance = 0.001;

// One fixed-height or unbreakable row disqualifies the whole cell: a span of 3 from row 4 checks
// rows 4, 5 and 6.
bool Flows(const TableCellLayout& cell, const PdfTableStyle& style, std::int32_t row) {
  if (cell.RowSpan < 2 || cell.IsRotated()) return false;
  for (std::int32_t r = row; r < row + cell.RowSpan; ++r) {
    if (GetTableRowFixedHeight(style, r) || !GetTableRowAllowBreakAcrossPages(style, r)) return false;
  }
  return true;
}

}  // namespace

TableSpanFlow::TableSpanFlow(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount,
                             std::int32_t firstBodyRow, std::int32_t bodyEnd)
    : cache_(GetTableCellLayoutCache(table, columnCount)) {
  auto byStart = std::make_shared<std::map<TableSpanKey, std::size_t>>();
  auto covered = std::make_shared<std::vector<bool>>(table.Rows().size(), false);
  for (std::int32_t row = std::max(0, firstBodyRow); row < bodyEnd && row < cache_->RowCount(); ++row) {
    for (const TableCellLayout& cell : cache_->Row(row)) {
      if (!Flows(cell, style, row)) continue;
      // The stored index is the place the cell is about to take in the list, so the key goes in
      // before the cell is appended.
      if (!byStart->emplace(TableSpanKey{row, cell.Column}, spans_.size()).second)
        throw core::InvalidOperationError("A merged table cell flow is already registered for this cell.");
      TableSpanCellFlow span;
      span.StartRow = row;
      span.Layout = &cell;
      spans_.push_back(std::move(span));
      for (std::int32_t r = row; r < row + cell.RowSpan; ++r) (*covered)[r] = true;
      maxRowSpan_ = std::max(maxRowSpan_, cell.RowSpan);
      if (style.CellFills().count(PdfTableCellKey{row, cell.Column}) != 0) hasFilledSpanCells_ = true;
    }
  }
  byStart_ = std::move(byStart);
  coveredRows_ = std::move(covered);
}

void TableSpanFlow::AdmitRow(std::int32_t row, double top, double bottom, double spacing) {
  // The end row is exclusive: a cell over rows 2 to 4 leaves when row 5 is admitted.
  std::erase_if(active_, [&](std::size_t index) { return spans_[index].EndRow() <= row; });
  while (nextSpan_ < spans_.size() && spans_[nextSpan_].StartRow <= row) {
    // A cell that ended above the admitted row is passed over without becoming active.
    if (row < spans_[nextSpan_].EndRow()) active_.push_back(nextSpan_);
    ++nextSpan_;
  }
  for (std::size_t index : active_) {
    TableSpanCellFlow& span = spans_[index];
    // No pending height means the cell starts a new part here. If earlier parts exist, the row
    // boundaries crossed since then add their spacing: from row 4 to row 5 adds it once, a further
    // piece of row 4 adds nothing.
    if (span.FragmentHeight <= kTolerance) {
      if (span.PlacedHeight > 0 && span.LastAdmittedRow < row)
        span.PlacedHeight += (row - span.LastAdmittedRow) * spacing;
      span.FragmentTop = top;
      span.FragmentFirstRow = row;
      span.RowSegments.assign(1, top - bottom);
    } else if (span.LastAdmittedRow == row) {
      // Another piece of the same row only lengthens its entry: with the part's top at 700, a
      // height of 30 and a new bottom of 660, it adds 10.
      span.RowSegments.back() += span.FragmentTop - bottom - span.FragmentHeight;
    } else {
      // The gap above the new row goes to the previous row's entry, so the entries keep adding up
      // to the part's height.
      span.RowSegments.back() += span.FragmentTop - span.FragmentHeight - top;
      span.RowSegments.push_back(top - bottom);
    }
    span.LastAdmittedRow = row;
    span.FragmentHeight = span.FragmentTop - bottom;
  }
}

TableSpanCellFlow* TableSpanFlow::FindByStart(std::int32_t row, std::int32_t column) noexcept {
  return const_cast<TableSpanCellFlow*>(std::as_const(*this).FindByStart(row, column));
}

const TableSpanCellFlow* TableSpanFlow::FindByStart(std::int32_t row, std::int32_t column) const noexcept {
  // A default-constructed flow has no index, so lookups answer null.
  if (!byStart_) return nullptr;
  const auto found = byStart_->find(TableSpanKey{row, column});
  return found == byStart_->end() ? nullptr : &spans_[found->second];
}

bool TableSpanFlow::CoversRow(std::int32_t row) const noexcept {
  return coveredRows_ && row >= 0 && row < static_cast<std::int32_t>(coveredRows_->size()) &&
         (*coveredRows_)[row];
}

std::span<const TableSpanCellFlow> TableSpanFlow::SpansStartingNear(std::int32_t row) const {
  // Spans are in start-row order: a cell covering the row starts within the
  // largest row span above it.
  const auto byStartRow = [](const TableSpanCellFlow& span, std::int32_t start) {
    return span.StartRow < start;
  };
  // With a largest span of 3, row 10 yields the cells starting in rows 8 to 10.
  const auto first = std::lower_bound(spans_.begin(), spans_.end(), row - maxRowSpan_ + 1, byStartRow);
  const auto last = std::lower_bound(first, spans_.end(), row + 1, byStartRow);
  return {spans_.data() + (first - spans_.begin()), static_cast<std::size_t>(last - first)};
}

}  // namespace marlune::pdf
