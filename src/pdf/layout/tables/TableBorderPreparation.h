#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// How a table's borders are settled before it is measured or painted, in
// points: collapsed cells share grid lines, double sides reach across them,
// and paddings are raised so that content clears every stroke.

// The style itself for a table without collapsed borders or double sides
// (and for one already prepared); otherwise a prepared copy: double sides
// between two cells split across the grid line, the neighbours of a side
// padded clear of its ink, collapsed rows padded by their own top and bottom
// borders, and inset borders padded by their thickness. The style given
// never changes.
PdfTableStyleView PreparePairedTableBorders(const TableBlock& table, const PdfTableStyleView& style);

// How far the borders of each row reach above its top and below its bottom.
struct TableRowBorderOutsets {
  double Top = 0;
  double Bottom = 0;
};
// Per row, on the prepared style: each cell's own shown sides by their pair
// outset plus half their width (nothing for an inset border or a side whose
// every segment is hidden), a cell without a border of its own by half the
// table's border width.
std::vector<TableRowBorderOutsets> MeasureTableCellBorderFlowOutsets(const TableBlock& table,
                                                                     const PdfTableStyleView& style);

// For the first row of a later fragment of a collapsed table whose header
// does not repeat: the row above stays on the previous page, so each cell
// pays for its own top border again (a copy of the style when a padding
// changes).
PdfTableStyleView PrepareTableBorderContinuation(const TableBlock& table, const PdfTableStyleView& style,
                                                 std::int32_t firstRow);

// The rows of one page fragment of a merged cell.
struct TableSpanFragment {
  std::int32_t SpanFirstRow = 0;
  std::int32_t FirstRow = 0;
  std::int32_t LastRow = 0;
};
// The border of the fragment: closed at the top or bottom with the cell's
// side where the fragment ends a page, and the side segments cut to its rows.
PdfCellBorderPtr PrepareTableSpanFragmentBorder(const PdfCellBorder& border,
                                                const TableSpanFragment& fragment, bool closeTop,
                                                bool closeBottom);

// The rectangle a cell's ink is clipped to: the cell, or with ClipCellContent
// the inside of its own inset border (prepared tables keep the padding too).
PdfPaintBox GetTableCellInkClipFrame(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                     const PdfPaintBox& cell);

}  // namespace marlune::pdf
