#include "pdf/writer/content/PdfNumberFormatter.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Errors.h"
#include "core/math/UInt128.h"

namespace marlune::pdf::PdfNumberFormatter {
namespace {

constexpr int kSignificantDigits = 15;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The 15 significant digits of a positive magnitude, rounded to nearest with
// ties to even on its exact binary value (what to_chars gives), computed in
// integers: the magnitude is m / 2^k, so the digits are m · 10^p / 2^k for
// the p that leaves 15 of them. Covers 1e-5 to 1e15, where the product
// stays within 128 bits; none elsewhere.
bool FifteenDigitsOf(double magnitude, char* digits, int& pointPosition) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return false;
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;  // magnitude = mantissa / 2^shift
  if (shift <= 0 || shift >= 128) return false;
  // floor(log10) of the magnitude is this or one more.
  int exponent = ((biased - 1023) * 78913) >> 18;
  std::uint64_t quotient = 0;
  core::math::UInt128 product;
  for (int attempt = 0;; ++attempt) {
    const int power = kSignificantDigits - 1 - exponent;
    if (power < 0 || power >= static_cast<int>(kPowersOfTen.size()) || attempt > 2) return false;
    product = core::math::UInt128::Multiply(mantissa, kPowersOfTen[static_cast<std::size_t>(power)]);
    const core::math::UInt128 whole = product.ShiftRight(static_cast<unsigned>(shift));
    if (whole.High() == 0 && whole.Low() < kPowersOfTen[kSignificantDigits]) {
      quotient = whole.Low();
      if (quotient >= kPowersOfTen[kSignificantDigits - 1]) break;
      --exponent;
    } else {
      ++exponent;
    }
  }
  // The dropped bits against one half: (2q + 1) · 2^(shift − 1).
  const core::math::UInt128 half =
      core::math::UInt128::FromLow(2 * quotient + 1).ShiftLeft(static_cast<unsigned>(shift - 1));
  if (product > half || (product == half && (quotient & 1) != 0)) ++quotient;
  if (quotient == kPowersOfTen[kSignificantDigits]) {
    quotient = kPowersOfTen[kSignificantDigits - 1];
    ++exponent;
  }
  for (int i = kSignificantDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + quotient % 10);
    quotient /= 10;
  }
  pointPosition = exponent + 1;
  return true;
}

constexpr std::array<double, 7> kScales = {1, 10, 100, 1000, 10000, 100000, 1000000};

// The value as a whole number of 10^-decimals steps when it is exactly one
// below 10^15 (and not zero); then its digits need no float formatting.
bool TryScale(int decimals, double value, std::int64_t& scaled) {
  const double scale = kScales[static_cast<std::size_t>(decimals)];
  const double s = value * scale;
  if (!(s > -1e15 && s < 1e15)) return false;
  scaled = static_cast<std::int64_t>(std::nearbyint(s));
  return scaled != 0 && static_cast<double>(scaled) / scale == value;
}

void RequireDecimals(int decimals) {
  if (decimals < 0 || decimals > 6) {
    throw core::ArgumentOutOfRangeError(
        "decimals", "Index was out of range. Must be non-negative and less than the size of the collection.");
  }
}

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
  if (value == 0) {
    out.push_back('0');
    return;
  }
  if (std::int64_t scaled = 0; TryScale(6, value, scaled)) {
    AppendScaled(out, 6, scaled);
    return;
  }
  // Fixed notation of the shortest round-trip digits: at most 309 integer
  // digits or 1074 fraction digits.
  char buffer[1100];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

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
  } else if (!FifteenDigitsOf(magnitude, digits, pointPosition)) {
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
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, result.ptr, exponent);
    pointPosition = exponent + 1;
  }

  // Round half away from zero at the last kept decimal.
  const int keep = pointPosition + decimals;
  int used = kSignificantDigits;
  if (keep < 0) {
    used = 0;
  } else if (keep < kSignificantDigits) {
    const bool roundUp = digits[keep] >= '5';
    used = keep;
    if (roundUp) {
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
  RequireDecimals(decimals);
  RequireFinite(value);
  if (value == 0 && !std::signbit(value)) {
    out.push_back('0');
    return;
  }
  if (std::int64_t scaled = 0; TryScale(decimals, value, scaled)) {
    AppendScaled(out, decimals, scaled);
    return;
  }
  char buffer[400];
  const std::size_t length = FormatFixedDecimals(buffer, sizeof buffer, decimals, value);
  out.append(buffer, length);
}

std::string FormatScaled(int decimals, std::int64_t scaled) {
  std::string text;
  AppendScaled(text, decimals, scaled);
  return text;
}

void AppendScaled(std::string& out, int decimals, std::int64_t scaled) {
  RequireDecimals(decimals);
  const bool negative = scaled < 0;
  std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  while (decimals > 0 && magnitude % 10 == 0) {
    magnitude /= 10;
    --decimals;
  }
  // Filled from the end: fraction digits, the point, integer digits, sign.
  char buffer[24];
  char* at = buffer + sizeof buffer;
  if (decimals > 0) {
    for (int i = 0; i < decimals; ++i) {
      *--at = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    }
    *--at = '.';
  }
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--at = '-';
  out.append(at, static_cast<std::size_t>(buffer + sizeof buffer - at));
}

}  // namespace marlune::pdf::PdfNumberFormatter
