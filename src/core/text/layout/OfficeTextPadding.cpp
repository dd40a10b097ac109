/*
 * Scales paddings and paragraph indents and tests whether a padding leaves room inside a frame.
 * Scaled values pass through one shared range check, so a caller gets either a wholly usable
 * result or an exception.
 */
#include "core/text/layout/OfficeTextPadding.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

bool IsFinitePositive(double value) noexcept {
  return value > 0 && std::isfinite(value);
}

double RequireFiniteNonNegative(double value, const char* name, const char* message) {
  // Written as !(value >= 0) so that NaN, which fails every ordered comparison, is refused along
  // with negative values.
  if (!(value >= 0) || !std::isfinite(value)) throw ArgumentOutOfRangeError(name, message);
  return value;
}

}  // namespace

bool OfficeTextPadding::LeavesContentRectangle(double width, double height) const noexcept {
  const bool finite =
      std::isfinite(Left) && std::isfinite(Top) && std::isfinite(Right) && std::isfinite(Bottom);
  // The comparison is strict: sides of 5 and 5 in a width of 10 leave no room and give false.
  return finite && Left + Right < width && Top + Bottom < height;
}

OfficeTextPadding OfficeTextPadding::Scale(double factor) const {
  constexpr const char* kMessage = "Text padding values must be finite non-negative numbers.";
  // Even a usable factor can overflow a large side to infinity, which the checks below turn into
  // an error.
  const double f = IsFinitePositive(factor) ? factor : 1;
  OfficeTextPadding scaled;
  scaled.Left = RequireFiniteNonNegative(Left * f, "left", kMessage);
  scaled.Top = RequireFiniteNonNegative(Top * f, "top", kMessage);
  scaled.Right = RequireFiniteNonNegative(Right * f, "right", kMessage);
  scaled.Bottom = RequireFiniteNonNegative(Bottom * f, "bottom", kMessage);
  return scaled;
}

OfficeTextParagraphIndent OfficeTextParagraphIndent::Scale(double scale) const {
  if (!IsFinitePositive(scale))
    throw ArgumentOutOfRangeError("scale", "Text paragraph indent scale must be a finite positive number.");
  if (IsEmpty()) return {};
  constexpr const char* kMessage = "Text paragraph indent offsets must be finite non-negative numbers.";
  OfficeTextParagraphIndent scaled;
  scaled.FirstLineOffset = RequireFiniteNonNegative(FirstLineOffset * scale, "firstLineOffset", kMessage);
  scaled.ContinuationLineOffset =
      RequireFiniteNonNegative(ContinuationLineOffset * scale, "continuationLineOffset", kMessage);
  return scaled;
}

}  // namespace marlune::core::text
