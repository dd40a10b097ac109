/*
 * Paints a table's horizontal rules and row fills as runs of neighbouring columns, broken wherever
 * a column is skipped. Both drawing functions share one walk over the columns and differ only in
 * what they paint per run: a line between two x positions, or a rectangle as wide as their
 * difference.
 */
#include "pdf/layout/tables/TableGridPainting.h"

#include <algorithm>

#include "pdf/layout/graphics/borders/RulesAndRows.h"

namespace marlune::pdf {

namespace {

// Calls paint(start, end) for each run of consecutive columns not left out.
template <typename Paint>
void ForEachColumnRun(const TableGridRun& run, Paint paint) {
  const std::vector<double>& widths = *run.ColumnWidths;
  const int count = static_cast<int>(widths.size());
  const bool skips = HasSkippedColumns(run.SkippedColumns, count);
  double x = run.X;
  std::optional<double> start;
  double end = run.X;
  for (int j = 0; j < count; ++j) {
    // The flag list may be shorter than the columns; those beyond its end are drawn.
    if (skips && j < static_cast<int>(run.SkippedColumns->size()) && (*run.SkippedColumns)[j]) {
      if (start) paint(*start, end);
      start.reset();
    } else {
      if (!start) start = x;
      // The end leaves out the spacing after the column, while a run crosses the spacing inside
      // it. With X 10, widths 50, 40 and 30, spacing 2 and the middle column skipped, the runs are
      // 10 to 60 and 104 to 134.
      end = x + widths[j];
    }
    x += widths[j] + run.CellSpacing;
  }
  // A run that reaches the last column has no skipped column after it to close it.
  if (start) paint(*start, end);
}

}  // namespace

bool HasSkippedColumns(const std::vector<bool>* skipped, int columnCount) noexcept {
  if (skipped == nullptr) return false;
  const int count = std::min(columnCount, static_cast<int>(skipped->size()));
  for (int j = 0; j < count; ++j) {
    if ((*skipped)[j]) return true;
  }
  return false;
}

void DrawTableHorizontalLine(std::string& content, const TableGridRun& run, const core::OfficeColor& color,
                             double lineWidth) {
  if (!run.ColumnWidths) return;
  ForEachColumnRun(run, [&](double start, double end) {
    DrawHLine(content, run.Artifact, {start, end, run.Y}, lineWidth, color);
  });
}

void DrawTableRowFill(std::string& content, const TableGridRun& run, const core::OfficeColor& color,
                      double height) {
  if (!run.ColumnWidths) return;
  ForEachColumnRun(run, [&](double start, double end) {
    DrawRowFill(content, run.Artifact, {start, run.Y, end - start, height}, color);
  });
}

}  // namespace marlune::pdf
