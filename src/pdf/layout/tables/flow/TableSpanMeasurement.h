#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "pdf/layout/graphics/borders/RoundedBorders.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// (start row, column) of a merged cell.
using TableSpanKey = std::pair<std::int32_t, std::int32_t>;
// Lines of merged cells committed by a planned fragment.
using TableSpanLineCounts = std::map<TableSpanKey, std::int32_t>;

// The measurements read the prepared table through its view (points).
using TableSpanMetrics = PreparedTableRowsView;

// The empty height above the text that the cell's vertical alignment asks
// for over its whole merged area: half the free height when middle, all of
// it when bottom, 0 when top. Not stored: callers keep it.
double ResolveTableSpanAlignmentLeadingHeight(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics);

// The optional inputs of GetTableSpanAdmittedLineCount; absent ones come
// from the cell (its alignment leading, placed height and fragment height).
struct TableSpanAdmission {
  // The height of a whole fragment frame, and what is kept below the table.
  double FragmentLimit = 0;
  double LimitReduction = 0;
  std::optional<double> Available;
  std::optional<double> Placed;
  std::optional<double> Leading;
};
// How many of the cell's remaining lines the current fragment takes: those
// that fit its part, cut back to a legal paragraph boundary; without one, 0
// when a fresh fragment would give the cell more room, else all that fit.
std::int32_t GetTableSpanAdmittedLineCount(const TableSpanCellFlow& cell, const TableSpanMetrics& metrics,
                                           const TableSpanAdmission& admission);

// The most lines left in a cell that ends at the row.
std::int32_t GetTableSpanRemainingLineCount(const TableSpanFlow& flow, const TableSpanMetrics& metrics,
                                            std::int32_t row);

// The height the rest of the cells ending at the row still need (the most
// of them); with an available height, the smallest legal piece of it.
// subtractPending takes off what their current parts already hold.
double MeasureTableSpanRemainderHeight(const TableSpanFlow& flow, const TableSpanMetrics& metrics,
                                       std::int32_t row, std::optional<double> available,
                                       bool subtractPending);

// The fragment heights for the row, between lower and upper, at which some
// covering cell's text ends exactly at a line; the two bounds are among
// them. Largest first.
std::vector<double> GetTableSpanFragmentHeightCandidates(const TableSpanFlow& flow,
                                                         const TableSpanMetrics& metrics, std::int32_t row,
                                                         double upper, double lower);

// Gives the row the height the rest of the cells ending at it need, within
// the available height; a row a flowing cell covers asks no more than that
// (but its own height). Rows of a fixed height stay.
void ReserveTableSpanRemainder(const TableSpanFlow& flow, const TableSpanMetrics& metrics,
                               PreparedFlowTableRows& rows, std::int32_t row, double available);

// Commits the pending part of the cells ending at the row (every pending
// cell for row −1) as planning does, and gives the lines each took.
TableSpanLineCounts AdvancePlannedTableSpans(TableSpanFlow& flow, const TableSpanMetrics& metrics,
                                             double fragmentLimit, std::int32_t row);

// Which corners of the cell's part are rounded: the table's top corners
// before any of a first-row cell is placed, its bottom corners when the
// cell ends the table and nothing of it continues.
struct TableSpanCornerQuery {
  std::int32_t ColumnCount = 0;
  std::int32_t RowCount = 0;
  double Radius = 0;
  bool TopAllowed = false;
  bool BottomAllowed = false;
  bool ContentContinues = false;
};
PdfRoundedCorners GetTableSpanFragmentCorners(const TableSpanCellFlow& cell,
                                              const TableSpanCornerQuery& query);

}  // namespace marlune::pdf
