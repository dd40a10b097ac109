#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// The horizontal grid lines and row bands of a table, across its columns,
// left out where a merged cell covers the boundary (points).
struct TableGridRun {
  const std::vector<double>* ColumnWidths = nullptr;
  // The left edge of the first column.
  double X = 0;
  double CellSpacing = 0;
  double Y = 0;
  // One flag per column that is left out; null or empty for none.
  const std::vector<bool>* SkippedColumns = nullptr;
  bool Artifact = false;
};

// Whether any of the first column-count flags is set.
bool HasSkippedColumns(const std::vector<bool>* skipped, int columnCount) noexcept;

// One stroke per run of columns not left out, each from its first column's
// start to its last column's end; nothing without columns or when every
// column is left out.
void DrawTableHorizontalLine(std::string& content, const TableGridRun& run, const core::OfficeColor& color,
                             double lineWidth);
// The same runs filled from Y up by the height.
void DrawTableRowFill(std::string& content, const TableGridRun& run, const core::OfficeColor& color,
                      double height);

}  // namespace marlune::pdf
