#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// How much of a table must start together with its header, so that a
// repeated header never stands alone at the bottom of a frame (points).

// The header is kept with the first piece of the first body row: the table
// has header rows that repeat, at least one body row, and does not ask to
// keep its header with whole body rows instead.
bool KeepsRepeatedHeaderWithFirstBodyFragment(const PdfTableStyle& style, std::int32_t rowCount);
// The body rows the first frame should take: the style's minimum, at least
// one when the header is kept with the first body fragment.
std::int32_t GetTableFirstPageBodyRowPreference(const PdfTableStyle& style, std::int32_t rowCount);
// The header rows with the first body placement (placement(HeaderRowCount));
// 0 when the header is not kept with the first body fragment.
double MeasureTableHeaderFirstBodyHeight(const PdfTableStyle& style, const std::vector<double>& heights,
                                         double spacing,
                                         const std::function<double(std::int32_t)>& placement);

struct TableRowPlacement {
  double Height = 0;
  std::int32_t RowCount = 1;
  // The placement ends with a whole row.
  bool Whole = true;
  // The lines of its last row it shows.
  std::int32_t LineCount = 0;
};
// The smallest piece of the row that may stand at the bottom of a frame:
// its first legal line boundary (for a row under a flowing merged cell, no
// taller than its own height), or the whole row when it may not be cut.
TableRowPlacement MeasureTableFirstLegalRowFragmentHeight(const PreparedTableGeometry& geometry,
                                                          std::int32_t row, double frameHeight);
// The same as the first body placement of the row.
TableRowPlacement MeasureTableFirstBodyPlacementHeight(const PreparedTableGeometry& geometry,
                                                       std::int32_t row, double frameHeight);

struct TableHeaderGroup {
  // None when the header is not kept with the first body fragment.
  std::optional<double> Height;
  std::int32_t RowCount = 0;
  bool WholeRows = true;
};
// The header with the minimum whole body rows when they fit a frame and are
// taller than the header with the first body piece; else the latter.
TableHeaderGroup MeasureTableHeaderStartingGroup(const PreparedTableGeometry& geometry, double frameHeight);

// A table that takes no flow space and fits where it is leaves the flow
// where it was: sets the pass's measured flag and answers true.
bool RestoresMeasuredTableFlow(LayoutContext& context, const PdfTableStyle& style, double height,
                               double available);

}  // namespace marlune::pdf
