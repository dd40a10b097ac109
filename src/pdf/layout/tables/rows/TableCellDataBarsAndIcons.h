#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// The side of a cell's icon (points), less where the content box is smaller.
inline constexpr double kTableCellIconSize = 10;

// One painted row segment as its cells' data bars and icons see it (points,
// y upwards).
struct TableCellMarkRow {
  const PdfTableStyle* Style = nullptr;
  // The row's cells, each at its first column.
  std::span<const TableCellLayout> Cells;
  std::int32_t Row = 0;
  std::int32_t ColumnCount = 0;
  // The segment's box across the table.
  PdfPaintBox RowBox;
  const std::vector<double>* ColumnWidths = nullptr;
  // The prepared heights of the table's rows, which a merged cell of a
  // whole-row segment reaches over.
  const std::vector<double>* RowHeights = nullptr;
  double CellSpacing = 0;
  bool WholeRow = false;
  // The first of the row's lines the segment shows.
  std::int32_t FirstLine = 0;
  // Columns whose cell is painted elsewhere (covered by a merged cell from
  // above, or the start of a merged cell that flows on its own).
  const std::vector<bool>* SkippedColumns = nullptr;
};

// Each cell's data bar: from the content's left edge, its share of the
// content width (at most the whole), down the content box inside the
// paddings, on every segment of the row, under the text. True when one was
// drawn.
bool DrawTableCellDataBars(std::string& content, const TableCellMarkRow& row);

// Each cell's icon: a disc at the content's top-left corner, on the segment
// that shows the cell's first line, under the text. Its colour climbs from
// red (index 0) through amber to green (the set's last icon), the set's
// size read from the leading digit of its name (3 when there is none). True
// when one was drawn.
bool DrawTableCellIcons(std::string& content, const TableCellMarkRow& row);

}  // namespace marlune::pdf
