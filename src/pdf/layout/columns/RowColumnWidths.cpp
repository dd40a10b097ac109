/*
 * Shares a row's available width among its columns in two passes. The first settles every column
 * whose width does not depend on the others and adds up the weights of the relative ones. The
 * second splits what is left by those weights, so it needs the finished sums of the first.
 */
#include "pdf/layout/columns/RowColumnWidths.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

constexpr double kPercentTolerance = 0.0001;
constexpr double kWidthTolerance = 0.001;

}  // namespace

std::vector<double> ResolveRowColumnWidths(const RowBlock& row, double available) {
  const std::vector<RowColumn>& columns = row.Columns();
  std::vector<double> widths(columns.size(), 0.0);
  // The negated comparison also sends a NaN width down this path.
  if (columns.empty() || !(available > 0)) return widths;

  // Percentages are summed on their own first, so too high a total gets its own message rather
  // than the general one about exceeding the row width.
  double percent = 0;
  for (const RowColumn& column : columns)
    if (column.Width().Unit() == PdfColumnWidthUnit::Percent) percent += column.Width().Value();
  if (percent > 100 + kPercentTolerance)
    throw core::ArgumentError("Percentage row columns cannot exceed 100% of the available width.");

  double assigned = 0;
  double weights = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const PdfColumnWidth& width = columns[i].Width();
    switch (width.Unit()) {
      // A relative width is unknown until the other columns are summed, so only its weight is
      // noted here.
      case PdfColumnWidthUnit::Relative:
        weights += width.Value();
        continue;
      case PdfColumnWidthUnit::Points:
        widths[i] = width.Value();
        break;
      case PdfColumnWidthUnit::Percent:
        widths[i] = width.Value() * available / 100;
        break;
      case PdfColumnWidthUnit::Auto:
        continue;
    }
    assigned += widths[i];
  }
  if (assigned > available + kWidthTolerance)
    throw core::ArgumentError("Fixed, automatic, and percentage row columns exceed the available row width.");
  // Without relative columns the leftover width stays unused; no column is stretched to fill the
  // row.
  if (!(weights > 0)) return widths;

  const double remaining = std::max(0.0, available - assigned);
  if (remaining <= kWidthTolerance)
    throw core::ArgumentError(
        "Relative row columns require positive width after fixed, automatic, and percentage columns are "
        "resolved.");
  // With 400 available, a 100 point column, a 25 % column and weights 1 and 2, assigned is 200 and
  // the relative columns get 66.67 and 133.33.
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].Width().Unit() == PdfColumnWidthUnit::Relative)
      widths[i] = columns[i].Width().Value() * remaining / weights;
  return widths;
}

}  // namespace marlune::pdf
