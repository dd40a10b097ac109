#pragma once

#include <cstdint>
#include <string>

namespace marlune::core::math {

// Writes ±scaledMagnitude / 10^fractionDigits in the form "0.####": at least
// one integer digit, the fraction without trailing zeros (and without the
// point when nothing is left), "-" only in front of a non-zero value, "." as
// the decimal point whatever the host's locale. fractionDigits is 0 to 18.
std::string FormatFixedDecimal(bool negative, std::uint64_t scaledMagnitude, int fractionDigits);

}  // namespace marlune::core::math
