#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/rows/TableRowSegment.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"

namespace marlune::pdf {

// One row segment to paint at its place on the current page (points).
struct PaintPreparedTableRowRequest {
  const PreparedTableGeometry* Geometry = nullptr;
  // Admits the row (unless it is a repeated copy) and keeps the merged
  // cells that flow, which their own flush paints.
  TableSpanFlow* SpanFlow = nullptr;
  const TableRowSegment* Segment = nullptr;
  // The table's left edge and the segment's top edge.
  double X = 0;
  double Top = 0;
  // Cell borders that must wait for the fragment's last row (double sides,
  // and every border while a filled merged cell flows): the fragment
  // painter appends this buffer to the page after its rows.
  std::string* DeferredBorders = nullptr;
  // Added to the row index when alternate rows are chosen.
  std::int32_t BandOffset = 0;
  // Whether this fragment may round the table's top and bottom corners.
  bool AllowRoundedTop = true;
  bool AllowRoundedBottom = true;
  // Collects the top and bottom cell borders of a collapsed table, to be
  // flushed after the fragment; null draws them at once.
  CollapsedTableBorders* CollapsedBorders = nullptr;
  // Tagging: the table's element on this page, the parent of the row's
  // "TR", and a row element the segment continues instead (a row split
  // over pages).
  std::shared_ptr<const PdfWriter::PageStructElement> TableElement;
  std::shared_ptr<const PdfWriter::PageStructElement> RowElement;
};

// Paints the segment in a fixed order: row fill (header, footer or
// alternate), body column fills, cell fills, the cells' data bars and
// icons, the debug baseline, outer and inner rules, the footer separator
// above and the separator below, the cells' text, then the cell borders. A cell spanning columns is filled
// and bordered across all its columns on every segment of a split row, as its text runs. A table whose corner
// radius is set is rounded at the top of its first row and the bottom of the segment that ends its last row.
// On a tagged page the fills, rules and borders are layout artifacts, and the cells' text stands in a "TR"
// (the row element given, else one registered under the table's element), to which the merged cells that
// flow past the row are bound on the page.
void PaintPreparedTableRow(LayoutContext& context, const PaintPreparedTableRowRequest& request);

}  // namespace marlune::pdf
