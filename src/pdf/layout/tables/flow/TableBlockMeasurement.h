#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// How a table is measured for the keep rules (points).
struct TableBlockMeasureRequest {
  double Width = 0;
  double FontSize = 0;
  // The height the table needs before it can start; else the whole table.
  bool FirstVisual = false;
  // The first-visual arguments: the space that must follow when the table
  // is the last content of enclosing panels.
  bool ClosingFlag = false;
  double ClosingSpace = 0;
};

// The table's spacing before (none at a frame top), its caption and the
// rows it must place first (all of a kept table; the header with its
// first-page body rows or its first body piece), with the spacing after
// when that completes the table; in whole mode every row and the spacing
// after. A floating table has no spacing and is not kept whole. The tables
// the flow refuses are refused alike.
double MeasureTableBlockHeight(LayoutContext& context, const TableBlock& table,
                               const TableBlockMeasureRequest& request);

// The rows a table must place before it can start: the header with the
// body rows of the count (the style's first-page minimum unless useCount),
// at least one row; the first row alone (with its gap) when they do not fit
// a frame with the spacing before, and always for a floating table (none
// without rows). rows receives how many.
double MeasureTableStartingRows(const LayoutContext& context, const PdfTableStyle& style, bool useCount,
                                std::int32_t count, std::int32_t& rows, double spacingBefore,
                                double cellSpacing, const std::vector<double>& rowHeights);

}  // namespace marlune::pdf
