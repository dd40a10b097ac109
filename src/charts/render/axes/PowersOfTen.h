#pragma once

namespace marlune::charts::render {

// 10^exponent as the correctly rounded double, from a table rather than the C
// runtime's pow, so that every target gets the same bits. Exponents past the
// double range give 0 or infinity.
double PowerOfTen(int exponent) noexcept;

// ⌊log10(value)⌋ for a finite positive value, exact at powers of ten: the
// runtime's log10 only gives the first guess, the table corrects it. Zero,
// negative values and NaN give -330, infinity 310.
int FloorLog10(double value) noexcept;

}  // namespace marlune::charts::render
