#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/layout/tables/rows/TableRowTextWrapping.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// The wrapped text of one prepared row, by grid column; a column in which
// no cell starts holds an empty layout of one line. A row whose text was
// let go after its measurement holds no layouts, but what its measurement
// found in each column.
struct PreparedTableRowText {
  std::vector<TableCellTextLayoutPtr> Layouts;
  // The width each cell's layout was wrapped at; 0 where no cell starts.
  std::vector<double> ContentWidths;
  // Some layout continues text placed on an earlier page: its first lines
  // are empty placeholders.
  bool Continued = false;
  // About how many bytes the layouts' lines take; 0 once let go.
  std::size_t LineBytes = 0;
  // Of a row let go, by column: the layout's line count and the content
  // height of all its lines.
  std::vector<std::int32_t> LineCounts;
  std::vector<double> ContentHeights;

  bool Released() const noexcept { return !LineCounts.empty(); }
};

// Every row of a flow table prepared once for a column grid (points): the
// wrapped text of its cells, its line count, its heights and its type
// settings, one entry per row. A copy shares the rows' text and owns its
// heights, which planners adjust without touching the preparation they
// copied.
struct PreparedFlowTableRows {
  PreparedFlowTableRows() = default;
  // Zero values and no text for each row.
  explicit PreparedFlowTableRows(std::int32_t rowCount)
      : CellLayouts(rowCount),
        LineCounts(rowCount),
        Heights(rowCount),
        OwnHeights(rowCount),
        Leadings(rowCount),
        FontSizes(rowCount),
        FontScales(rowCount),
        BoldRows(rowCount) {}

  std::vector<std::shared_ptr<const PreparedTableRowText>> CellLayouts;
  // The largest line count among the cells that count (one row tall, a
  // rotated cell as one line), at least 1.
  std::vector<std::int32_t> LineCounts;
  // After merged cells have spread their height over the rows they cover.
  std::vector<double> Heights;
  // From the row's own cells only.
  std::vector<double> OwnHeights;
  // One text line.
  std::vector<double> Leadings;
  std::vector<double> FontSizes;
  // The factor of font sizes given on runs; 1, since cell text is never shrunk.
  std::vector<double> FontScales;
  // The row's default font is the bold face.
  std::vector<bool> BoldRows;
  // Wraps again the text of the rows that let it go.
  std::shared_ptr<TableRowTextWrapping> Wrapping;

  std::int32_t RowCount() const noexcept { return static_cast<std::int32_t>(Heights.size()); }
  // A row that let its text go wraps it again: the reference lasts while
  // the row is among the last ones wrapped again.
  const TableCellTextLayout& CellLayout(std::int32_t row, std::int32_t column) const {
    const PreparedTableRowText& text = *CellLayouts.at(row);
    return *(text.Released() ? Wrapping->Rewrap(*this, row) : text).Layouts.at(column);
  }
};

// A prepared table as the row measurements and painters read it.
struct PreparedTableRowsView {
  const TableBlock* Table = nullptr;
  const PdfTableStyle* Style = nullptr;
  const PreparedFlowTableRows* Rows = nullptr;
  std::int32_t ColumnCount = 0;
  const std::vector<double>* ColumnWidths = nullptr;
  double CellSpacing = 0;
};

}  // namespace marlune::pdf
