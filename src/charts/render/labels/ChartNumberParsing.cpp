/*
 * Reads a UTF-16 text as a double: outer white space goes first, the rest is narrowed to ASCII
 * through a fixed set of characters, and std::from_chars converts the digits whatever the locale.
 * The sign is handled apart and put back at the end.
 */
#include "charts/render/labels/ChartNumberParsing.h"

#include <charconv>
#include <cmath>
#include <string>

namespace marlune::charts::render {

namespace {

bool IsAsciiSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

}  // namespace

std::optional<double> ParseChartNumber(std::u16string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  std::string ascii;
  ascii.reserve(text.size());
  for (char16_t c : text) {
    if (c > 0x7F || !IsNumberCharacter(static_cast<char>(c)))
      return std::nullopt;  // also refuses "inf" and "nan"
    ascii.push_back(static_cast<char>(c));
  }
  std::string_view digits = ascii;
  bool negative = false;
  // from_chars takes a leading minus but no plus, so both signs are removed here.
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Without this test "+-5" would pass, since from_chars accepts the second sign.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A partial read is refused: "1.2.3" stops at the second point.
  if (result.ptr != digits.data() + digits.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    // Too small reads as zero, too large is no number.
    const std::size_t exponentAt = digits.find_first_of("eE");
    // "1e-400" becomes 0, while "1e400" gives none.
    if (exponentAt == std::string_view::npos || digits.substr(exponentAt + 1).find('-') != 0)
      return std::nullopt;
    return negative ? -0.0 : 0.0;
  }
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace marlune::charts::render
