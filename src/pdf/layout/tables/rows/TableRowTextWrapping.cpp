/*
 * Wraps table cell text for a row's type settings and can wrap a row again after its text was
 * released. Request builds the settings shared by a row's cells, and Create passes a cell through
 * the reuse object so that layouts can be shared. Rewrap combines both with the widths kept in the
 * prepared rows and remembers the latest results in a short queue.
 */
#include "pdf/layout/tables/rows/TableRowTextWrapping.h"

#include <algorithm>

#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/PreparedFlowTableRows.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

TableRowTextWrapping::TableRowTextWrapping(const TableBlock& table, std::int32_t columnCount,
                                           PdfCreateOptionsPtr options, bool wrapOverflowingNoWrap,
                                           core::CancellationToken cancellation)
    : table_(&table),
      columnCount_(columnCount),
      options_(std::move(options)),
      regularFont_(PdfWriter::ChooseNormal(options_->DefaultFont())),
      wrapOverflowingNoWrap_(wrapOverflowingNoWrap),
      cancellation_(std::move(cancellation)),
      reuse_(options_.get()) {}

TableCellTextRequest TableRowTextWrapping::Request(double fontSize, double leading, bool bold) const {
  // AvailableWidth is left for the caller to set, since it differs from cell to cell within a row.
  TableCellTextRequest wrap;
  wrap.Font = bold ? PdfWriter::ChooseBold(regularFont_) : regularFont_;
  wrap.Options = options_.get();
  wrap.FontSize = fontSize;
  wrap.LineHeight = leading;
  wrap.WrapOverflowingNoWrap = wrapOverflowingNoWrap_;
  wrap.Cancellation = cancellation_;
  return wrap;
}

TableCellTextLayoutPtr TableRowTextWrapping::Create(const TableCellLayout& cell,
                                                    const TableCellTextRequest& request) {
  return reuse_.Create(cell, request);
}

const PreparedTableRowText& TableRowTextWrapping::Rewrap(const PreparedFlowTableRows& rows, std::int32_t row) {
  // Entries are matched by row index alone, so one instance must serve a single set of prepared
  // rows.
  const auto found =
      std::find_if(recent_.begin(), recent_.end(), [row](const auto& entry) { return entry.first == row; });
  if (found != recent_.end()) return *found->second;

  const PreparedTableRowText& released = *rows.CellLayouts.at(row);
  auto text = std::make_shared<PreparedTableRowText>();
  text->ContentWidths = released.ContentWidths;
  text->Layouts.resize(released.ContentWidths.size());
  TableCellTextRequest wrap = Request(rows.FontSizes[row], rows.Leadings[row], rows.BoldRows[row]);
  for (const TableCellLayout& cell : GetTableCellLayouts(*table_, row, columnCount_)) {
    // Using the width kept from the first wrapping lets the lines break where they did when the
    // row was measured; another width could contradict its stored heights.
    wrap.AvailableWidth = text->ContentWidths[cell.Column];
    text->Layouts[cell.Column] = Create(cell, wrap);
  }
  FillEmptyTableRowColumns(*text, rows.Leadings[row]);
  // The row wrapped longest ago goes first, however recently it was read. A reference returned
  // from here is good only while its row stays in the queue.
  if (recent_.size() == kRecentRows) recent_.pop_front();
  recent_.emplace_back(row, std::move(text));
  return *recent_.back().second;
}

void FillEmptyTableRowColumns(PreparedTableRowText& text, double leading) {
  TableCellTextLayoutPtr empty;
  for (TableCellTextLayoutPtr& layout : text.Layouts) {
    if (layout) continue;
    // Built on first need, so a row with a layout in every column allocates nothing. Its one line
    // takes the row's leading as height.
    if (!empty) {
      TableCellTextLayoutParts parts;
      parts.Lines.emplace_back();
      parts.LineHeights.push_back(leading);
      empty = std::make_shared<const TableCellTextLayout>(std::move(parts));
    }
    layout = empty;
  }
}

}  // namespace marlune::pdf
