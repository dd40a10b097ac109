/*
 * Turns finite doubles into plain decimal text, as PDF number syntax has no exponent form. One
 * path keeps the shortest digits that read back to the same double; the other rounds to at most
 * six decimals and drops trailing zeros. The string-returning functions delegate to their
 * appending twins, which check the input before they touch the output.
 */
#include "pdf/writer/PdfNumberFormatter.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/Errors.h"

namespace marlune::pdf::PdfNumberFormatter {
namespace {

constexpr int kSignificantDigits = 15;

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw core::ArgumentOutOfRangeError("value", "PDF numbers must be finite.");
}

}  // namespace

std::string Precise(double value) {
  std::string text;
  AppendPrecise(text, value);
  return text;
}

void AppendPrecise(std::string& out, double value) {
  RequireFinite(value);
  // Negative zero also compares equal here, so it is written as 0.
  if (value == 0) {
    out.push_back('0');
    return;
  }
  // Fixed notation of the shortest round-trip digits: at most 309 integer
  // digits or 1074 fraction digits.
  char buffer[1100];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Needs a finite value, since the digits are found by the exponent mark. Returns the full length
// even when that exceeds capacity and the buffer holds just the leading part.
std::size_t FormatFixedDecimals(char* buffer, std::size_t capacity, int decimals, double value) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // 15 significant digits: d.dddddddddddddde±x. to_chars rounds the exact
  // binary value here; the decimal rounding then works on these digits.
  char digits[kSignificantDigits + 1] = {};
  int pointPosition = 0;  // integer digits of digits[]
  if (magnitude == 0) {
    std::memset(digits, '0', kSignificantDigits);
    pointPosition = 1;
  } else {
    char scientific[32];
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const char* exponentMark =
        static_cast<const char*>(std::memchr(scientific, 'e', result.ptr - scientific));
    int count = 0;
    for (const char* p = scientific; p < exponentMark; ++p) {
      if (*p != '.') digits[count++] = *p;
    }
    int exponent = 0;
    const char* exponentText = exponentMark + 1;
    // from_chars accepts a minus sign but not a plus.
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, result.ptr, exponent);
    // 1234.5 has exponent 3, so four digits precede the point; 0.05 has exponent -2 and gives -1,
    // one zero after the point.
    pointPosition = exponent + 1;
  }

  // Round half away from zero at the last kept decimal.
  const int keep = pointPosition + decimals;
  int used = kSignificantDigits;
  // The value is too small to reach the rounding digit: 0.00004 at three decimals gives keep -1
  // and becomes 0.
  if (keep < 0) {
    used = 0;
  } else if (keep < kSignificantDigits) {
    const bool roundUp = digits[keep] >= '5';
    used = keep;
    if (roundUp) {
      // 0.9996 at three decimals keeps 999, which carries to 000 and then becomes 1000 with the
      // point after the 1, printed as 1. With keep 0 the loop is skipped, and 0.0006 becomes
      // 0.001.
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // Every kept digit carried over: the number gains a leading 1.
        std::memmove(digits + 1, digits, static_cast<std::size_t>(used));
        digits[0] = '1';
        ++used;
        ++pointPosition;
      }
    }
  }
  // Trailing zeros of the fraction go; digits past the point beyond `used`
  // are zeros anyway.
  int lastFraction = std::min(used, pointPosition + decimals);
  while (lastFraction > std::max(pointPosition, 0) && digits[lastFraction - 1] == '0') --lastFraction;

  std::size_t length = 0;
  auto put = [&](char c) {
    if (length < capacity) buffer[length] = c;
    ++length;
  };
  if (negative) put('-');
  if (pointPosition <= 0) {
    put('0');
  } else {
    for (int i = 0; i < pointPosition; ++i) put(i < used ? digits[i] : '0');
  }
  if (lastFraction > std::max(pointPosition, 0)) {
    put('.');
    for (int i = pointPosition; i < lastFraction; ++i) put(i < 0 ? '0' : digits[i]);
  }
  return length;
}

std::string FixedDecimals(int decimals, double value) {
  std::string text;
  AppendFixedDecimals(text, decimals, value);
  return text;
}

void AppendFixedDecimals(std::string& out, int decimals, double value) {
  if (decimals < 0 || decimals > 6) {
    throw core::ArgumentOutOfRangeError(
        "decimals", "Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  RequireFinite(value);
  // Negative zero goes on to the formatter and comes out as -0.
  if (value == 0 && !std::signbit(value)) {
    out.push_back('0');
    return;
  }
  // The longest result is a sign and 309 integer digits, so the returned length stays within the
  // buffer.
  char buffer[400];
  const std::size_t length = FormatFixedDecimals(buffer, sizeof buffer, decimals, value);
  out.append(buffer, length);
}

}  // namespace marlune::pdf::PdfNumberFormatter
