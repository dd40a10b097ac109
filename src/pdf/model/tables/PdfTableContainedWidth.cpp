/*
 * Turns table widths given as fractions into lengths on a copy of the style, once the containing
 * width is known. The steps run from the frame adjustment through the fraction and the resolved
 * adjustment to the column minimums. Clearing the fractions on the copy makes a second call return
 * early, so the adjustments are not applied twice.
 */
#include "pdf/model/tables/PdfTableContainedWidth.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;
using core::OfficeLength;

// The set minimum widths and the cell spacing between their columns.
double ColumnMinimumSum(const PdfTableStyle& style) {
  // An unset minimum adds no width but still counts for the gaps: 30, unset and 40 points with a
  // spacing of 2 give 70 + 2 * 2 = 74.
  const auto& minimums = style.ColumnMinWidths();
  double sum = 0;
  for (const auto& minimum : minimums) {
    if (minimum) sum += minimum->ToPoints();
  }
  if (minimums.size() >= 2) sum += style.CellSpacing().ToPoints() * static_cast<double>(minimums.size() - 1);
  return sum;
}

OfficeLength PointsToLength(double points) {
  return OfficeLength::Scale(OfficeLength(OfficeLength::kEmuPerPoint), points);
}

}  // namespace

PdfTableStyleView ResolveContainedTableWidth(const PdfTableStyleView& style, double containingWidth) {
  if (!style->PreferredWidthFraction && !style->MaxWidthFraction) return style;
  if (!std::isfinite(style->FrameWidthAdjustment)) {
    throw ArgumentError("A table's frame adjustment must be finite.");
  }
  if (!std::isfinite(style->ResolvedWidthAdjustment)) {
    throw ArgumentError("A table's resolved width adjustment must be finite.");
  }
  const double base = containingWidth + style->FrameWidthAdjustment;
  if (!(std::isfinite(base) && base > 0)) {
    throw ArgumentError("A table's relative width requires a positive finite containing frame.");
  }
  const bool minimumsCount = !style->AutoFitLayout || style->ApplyColumnMinimumsToAutoFit;
  const double minimum = minimumsCount ? ColumnMinimumSum(*style) : 0;
  const auto resolve = [&](double fraction) {
    if (!(std::isfinite(fraction) && fraction > 0)) {
      throw ArgumentError("A table's relative width must be positive and finite.");
    }
    // With a base of 210, a fraction of 0.5 and an adjustment of -5 this gives 100 points, or 120
    // if the minimums need 120. A result of zero or less is refused by the width setters.
    return PointsToLength(std::max(fraction * base + style->ResolvedWidthAdjustment, minimum));
  };
  PdfTableStylePtr resolved = style->Clone();
  if (style->PreferredWidthFraction) resolved->SetPreferredWidth(resolve(*style->PreferredWidthFraction));
  if (style->MaxWidthFraction) resolved->SetMaxWidth(resolve(*style->MaxWidthFraction));
  resolved->PreferredWidthFraction.reset();
  resolved->MaxWidthFraction.reset();
  return resolved;
}

}  // namespace marlune::pdf
