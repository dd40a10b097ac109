#pragma once

#include <cstdint>
#include <optional>

#include "core/office/colors/OfficeColor.h"

namespace marlune::core::text {

enum class OfficeTextTabLineLeaderStyle : std::int32_t {
  None = 0,
  Solid = 1,
  Dotted = 2,
  Dash = 3,
  LongDash = 4,
  DotDash = 5,
  DotDotDash = 6,
  Wave = 7,
};

// A leader drawn as a line under a tab gap. Its thickness is Width in EMU
// (12,700 per point) when known, else WidthFontFraction of the font size;
// an absent colour takes the tab's run colour. Immutable.
class OfficeTextTabLineLeader {
 public:
  static constexpr double kEmuPerPoint = 12700;

  // Errors name "style", "width" (below 1) and "widthFontFraction" (not a
  // finite positive number).
  OfficeTextTabLineLeader(OfficeTextTabLineLeaderStyle style, bool doubleLine,
                          std::optional<std::int64_t> width, double widthFontFraction,
                          std::optional<OfficeColor> color);

  OfficeTextTabLineLeaderStyle Style() const noexcept { return style_; }
  bool DoubleLine() const noexcept { return doubleLine_; }
  const std::optional<std::int64_t>& Width() const noexcept { return width_; }
  double WidthFontFraction() const noexcept { return widthFontFraction_; }
  const std::optional<OfficeColor>& Color() const noexcept { return color_; }
  // The thickness in the output unit, set only by Scale.
  const std::optional<double>& ScaledWidth() const noexcept { return scaledWidth_; }
  // The scaled thickness, else Width in points; none without a width.
  std::optional<double> DrawingWidthPoints() const noexcept;

  // The thickness times factor, kept positive and finite; a leader without
  // a width follows the font size and comes back unchanged.
  OfficeTextTabLineLeader Scale(double factor) const;
  // The same leader, scaled thickness included, in another colour.
  OfficeTextTabLineLeader WithColor(OfficeColor color) const;

 private:
  OfficeTextTabLineLeaderStyle style_;
  bool doubleLine_;
  std::optional<std::int64_t> width_;
  double widthFontFraction_;
  std::optional<OfficeColor> color_;
  std::optional<double> scaledWidth_;
};

}  // namespace marlune::core::text
