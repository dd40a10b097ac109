#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/flow/TableSpanMeasurement.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"

namespace marlune::pdf {

// What one flush of merged-cell fragments paints with (points).
struct TableSpanFlushRequest {
  const TableBlock* Table = nullptr;
  const PreparedTableGeometry* Geometry = nullptr;
  TableSpanFlow* SpanFlow = nullptr;
  double Spacing = 0;
  double TableX = 0;
  // Borders painted after the whole fragment; the caller appends them.
  std::string* DeferredBorders = nullptr;
  // The row whose end triggers the flush, or −1 for every pending cell.
  std::int32_t Row = -1;
  // The height of a whole fragment frame, and what the table keeps below
  // its last row (taken off for cells that end there).
  double FragmentLimit = 0;
  double LimitReduction = 0;
  bool AllowRoundedTop = true;
  bool AllowRoundedBottom = true;
  // The lines planning committed; null: measured here.
  const TableSpanLineCounts* PlannedLines = nullptr;
  CollapsedTableBorders* CollapsedBorders = nullptr;
  // Tagging: the table's element, under which a cell bound to no row on
  // the page gets a "TR" of its own.
  std::shared_ptr<const PdfWriter::PageStructElement> StructureParent;
};

// Paints what the merged cells of the flow collected in this fragment: all
// fills first, then per cell its admitted lines and its borders (cut edges
// closed), and commits each part so that the next fragment continues
// below it. On a tagged page fills, repainted separators and borders are
// layout artifacts.
void FlushTableSpanFragments(LayoutContext& context, const TableSpanFlushRequest& request);

}  // namespace marlune::pdf
