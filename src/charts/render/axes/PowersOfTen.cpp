/*
 * Answers both functions from one table of doubles, filled on the first lookup and shared
 * afterwards, so that the logarithm agrees with the powers on where a decade begins.
 */
#include "charts/render/axes/PowersOfTen.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace marlune::charts::render {

namespace {

// Both ends lie past what a double can hold (about 4.9e-324 to 1.8e308), so the table itself runs
// from 0 to infinity.
constexpr int kSmallestExponent = -330;
constexpr int kLargestExponent = 310;

// Parsed from "1e<n>": the parser rounds correctly on every target.
const std::array<double, kLargestExponent - kSmallestExponent + 1>& Table() {
  static const auto table = [] {
    std::array<double, kLargestExponent - kSmallestExponent + 1> powers{};
    for (int exponent = kSmallestExponent; exponent <= kLargestExponent; ++exponent) {
      const std::string text = "1e" + std::to_string(exponent);
      double value = 0;
      const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars leaves value untouched when the result is out of range, so the exponent's sign
      // decides between infinity and 0.
      if (result.ec == std::errc::result_out_of_range) {
        value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
      }
      powers[static_cast<std::size_t>(exponent - kSmallestExponent)] = value;
    }
    return powers;
  }();
  return table;
}

}  // namespace

double PowerOfTen(int exponent) noexcept {
  if (exponent < kSmallestExponent) return 0.0;
  if (exponent > kLargestExponent) return std::numeric_limits<double>::infinity();
  return Table()[static_cast<std::size_t>(exponent - kSmallestExponent)];
}

int FloorLog10(double value) noexcept {
  // Outside the domain the ends of the table stand in.
  if (!(value > 0)) return kSmallestExponent;
  if (std::isinf(value)) return kLargestExponent;
  // If log10(1000) came out just below 3, the floor would be 2; the first loop lifts it to 3
  // because PowerOfTen(3) <= 1000.
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  while (exponent < kLargestExponent && PowerOfTen(exponent + 1) <= value) ++exponent;
  while (exponent > kSmallestExponent && PowerOfTen(exponent) > value) --exponent;
  return exponent;
}

}  // namespace marlune::charts::render
