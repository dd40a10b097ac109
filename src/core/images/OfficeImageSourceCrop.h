#pragma once

namespace marlune::core::images {

// The fractions of the source cut off at each edge; all 0 is no crop.
struct OfficeImageSourceCrop {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  bool HasCrop() const noexcept { return Left > 0 || Top > 0 || Right > 0 || Bottom > 0; }
  // 1 - Left - Right while that is positive, else 0.001 (likewise Top, Bottom).
  double VisibleWidth() const noexcept { return Left + Right < 1 ? 1 - Left - Right : 0.001; }
  double VisibleHeight() const noexcept { return Top + Bottom < 1 ? 1 - Top - Bottom : 0.001; }
  bool HasVisibleSourceArea() const noexcept;

  // A fraction must be finite, at least 0 and below 1, else an
  // ArgumentOutOfRangeError naming the argument.
  static double ValidateFraction(const char* name, double value);
  // Four valid fractions that leave a visible area.
  static OfficeImageSourceCrop FromStrictFractions(double left, double top, double right, double bottom);
  static bool LeavesVisibleSourceArea(double left, double top, double right, double bottom) noexcept;
};

}  // namespace marlune::core::images
