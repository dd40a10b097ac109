#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pdf/layout/tables/rows/PreparedFlowTableRows.h"

namespace marlune::pdf {

// The height of the segment of the row that shows lineCount lines from
// startLine: the prepared height for the whole row unless forced, else every
// cell (merged and rotated ones included) measured over the lines it has
// there with its paddings; a first segment is never lower than the row's
// fixed or minimum height.
double MeasurePreparedTableRowSegmentHeight(const PreparedTableRowsView& table, std::int32_t row,
                                            std::int32_t startLine, std::int32_t lineCount,
                                            bool forceMeasure = false);

// How many lines of a row, from a start line, fit a height.
struct TableRowLineFit {
  std::int32_t Row = 0;
  std::int32_t StartLine = 0;
  double AvailableHeight = 0;
  // Paragraphs kept together that are no taller than this (+0.001) are not
  // cut: the height of a fresh continuation frame.
  double ParagraphAllowance = 0;
  // 0 rather than the fitting count when no boundary is allowed (the row
  // may move on to the next frame instead).
  bool ZeroWhenNoBoundary = false;
  // The first fragment of the row: a single line from line 0 needs leave.
  bool FirstFragment = false;
  std::optional<std::int32_t> MaxLineCount;
};
// Counts 1, 2, 3, … lines until a segment overflows the height (+0.001),
// then moves back to a line after which the row may be cut.
std::int32_t GetPreparedTableRowSegmentLineCountThatFits(const PreparedTableRowsView& table,
                                                         const TableRowLineFit& fit);

// Entry i is the height of rows i to the end, each row followed by the
// spacing but the last; one entry more than rows, the last 0.
std::vector<double> GetTableRemainingHeights(const std::vector<double>& heights, double spacing);

}  // namespace marlune::pdf
