/*
 * Formats a scaled integer as decimal text using integer arithmetic alone, so no digit is lost to
 * floating point.
 */
#include "core/math/FixedDecimal.h"

#include <charconv>

namespace marlune::core::math {

std::string FormatFixedDecimal(bool negative, std::uint64_t scaledMagnitude, int fractionDigits) {
  std::uint64_t scale = 1;
  for (int i = 0; i < fractionDigits; ++i) scale *= 10;
  const std::uint64_t whole = scaledMagnitude / scale;
  std::uint64_t fraction = scaledMagnitude % scale;

  // The longest text takes 40 characters: sign, 20 integer digits, point and 18 fraction digits.
  char buffer[48];
  char* out = buffer;
  if (negative && scaledMagnitude != 0) *out++ = '-';
  out = std::to_chars(out, buffer + sizeof buffer, whole).ptr;
  int digits = fractionDigits;
  // With four digits, 10500 splits into 1 and 500; this loop leaves 5 with two digits, written
  // below as "05", giving "1.05".
  while (digits > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  if (digits > 0) {
    *out++ = '.';
    // Written from the last digit back, so the leading zeros come by themselves.
    char* fractionEnd = out + digits;
    for (char* p = fractionEnd; p != out;) {
      *--p = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    out = fractionEnd;
  }
  return std::string(buffer, out);
}

}  // namespace marlune::core::math
