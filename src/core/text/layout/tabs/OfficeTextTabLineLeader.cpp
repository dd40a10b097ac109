/*
 * Checks a drawn leader's settings in the constructor and hands out changed copies after that.
 * Scale keeps the EMU width and stores its result beside it as a separate thickness.
 * DrawingWidthPoints prefers that stored value, which lets repeated scaling accumulate.
 */
#include "core/text/layout/tabs/OfficeTextTabLineLeader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Errors.h"

namespace marlune::core::text {

OfficeTextTabLineLeader::OfficeTextTabLineLeader(OfficeTextTabLineLeaderStyle style, bool doubleLine,
                                                 std::optional<std::int64_t> width, double widthFontFraction,
                                                 std::optional<OfficeColor> color)
    : style_(style),
      doubleLine_(doubleLine),
      width_(width),
      widthFontFraction_(widthFontFraction),
      color_(color) {
  // The range test relies on None and Wave being the first and last styles; one added after Wave
  // is refused until the bound moves.
  if (style < OfficeTextTabLineLeaderStyle::None || style > OfficeTextTabLineLeaderStyle::Wave)
    throw ArgumentOutOfRangeError("style", "The tab line leader style is not defined.");
  if (width && *width < 1)
    throw ArgumentOutOfRangeError("width", "A tab line leader width must be at least 1 EMU.");
  // The negated comparison refuses NaN along with zero and negative fractions.
  if (!(widthFontFraction > 0) || !std::isfinite(widthFontFraction))
    throw ArgumentOutOfRangeError("widthFontFraction",
                                  "A tab line leader width fraction must be a finite positive number.");
}

std::optional<double> OfficeTextTabLineLeader::DrawingWidthPoints() const noexcept {
  if (scaledWidth_) return scaledWidth_;
  if (width_) return static_cast<double>(*width_) / kEmuPerPoint;
  return std::nullopt;
}

OfficeTextTabLineLeader OfficeTextTabLineLeader::Scale(double factor) const {
  if (!width_) return *this;
  OfficeTextTabLineLeader scaled = *this;
  // Starts from any earlier scaled thickness: 12,700 EMU is 1 point, Scale(2) gives 2 and a
  // further Scale(3) gives 6. The dereference is valid because width_ is set here.
  const double value = *DrawingWidthPoints() * factor;
  // NaN takes the lower bound, as std::clamp would not.
  scaled.scaledWidth_ = value >= std::numeric_limits<double>::denorm_min()
                            ? std::min(value, std::numeric_limits<double>::max())
                            : std::numeric_limits<double>::denorm_min();
  return scaled;
}

OfficeTextTabLineLeader OfficeTextTabLineLeader::WithColor(OfficeColor color) const {
  OfficeTextTabLineLeader copy = *this;
  copy.color_ = color;
  return copy;
}

}  // namespace marlune::core::text
