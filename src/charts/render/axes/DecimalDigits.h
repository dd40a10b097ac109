#pragma once

#include <string>

namespace marlune::charts::render {

// A finite double as decimal digits, for the invariant number texts of
// charts: value = ±0.d1d2d3… × 10^PointPosition. Rounding works on these
// digits, halves away from zero, so it never depends on printf or the host.
class DecimalDigits {
 public:
  // The value rounded to the given count of significant digits (1 to 17).
  static DecimalDigits FromDouble(double value, int significantDigits);

  // × 10^exponent, exact on the digits (percent forms shift by 2).
  void Shift(int exponent) noexcept {
    if (!IsZero()) pointPosition_ += exponent;
  }
  // Rounded to the given count of places after the point.
  void RoundToPlaces(int places);

  bool IsZero() const noexcept { return digits_.empty(); }
  bool Negative() const noexcept { return negative_; }
  // The decimal exponent of the first significant digit (0 for 1 to 9.99…).
  int Exponent() const noexcept { return pointPosition_ - 1; }

  // "-" (only for a non-zero value), the integer part (with "," every three
  // digits when grouping) and exactly places decimals.
  std::string ToFixed(int places, bool grouping) const;
  // The digits and the exponent as "d.ddd", without trailing zeros.
  std::string MantissaText() const;

 private:
  bool negative_ = false;
  std::string digits_;  // no leading or trailing zeros; empty for zero
  int pointPosition_ = 0;

  void RoundAt(int keep);
  void Normalize();
};

// Drops trailing zeros past required decimals, and the point with them when
// required is 0 and nothing is left after it.
std::string TrimOptionalDataLabelDecimals(std::string text, int requiredDecimals);

}  // namespace marlune::charts::render
