/*
 * Writes a double for export messages by scaling it to whole hundred-millionths.
 */
#include "core/images/export/ExportNumberText.h"

#include <charconv>
#include <cmath>

#include "core/math/FixedDecimal.h"
#include "core/math/Rounding.h"

namespace marlune::core::images {

std::string FormatExportNumber(double value) {
  const double scaled = math::RoundHalfAwayFromZero(std::abs(value) * 1e8);
  // The negated test also sends NaN here; below 1.8e19 the value fits 64 unsigned bits.
  if (!(scaled < 1.8e19)) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
  }
  return math::FormatFixedDecimal(value < 0, static_cast<std::uint64_t>(scaled), 8);
}

}  // namespace marlune::core::images
