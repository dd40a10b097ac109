/*
 * Finds one length in a semicolon-separated style string and turns it into pixels. ReadDimension
 * cuts out the declarations and matches the name, ReadValue strips the unit and scales, and
 * ParseNumber accepts what is left only when all of it is a number. An empty optional from the
 * lower two sends the scan on to the next declaration.
 */
#include "word/drawings/WordVmlImageGeometry.h"

#include <charconv>
#include <cmath>

#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"

namespace marlune::word::WordVmlImageGeometry {
namespace {

struct Unit {
  std::string_view suffix;
  double pixels;
};

// Tried in this order; the first suffix that ends the value decides.
constexpr Unit kUnits[] = {
    {"pt", 1.3333333333333333}, {"px", 1}, {"in", 96}, {"cm", 37.79527559055118}, {"mm", 3.7795275590551185},
};

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         core::text::EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

// A decimal number with an optional sign and exponent; inf and nan are no numbers.
std::optional<double> ParseNumber(std::string_view text) {
  text = core::text::TrimAsciiWhiteSpace(text);
  // from_chars takes no leading plus, so one is dropped here; "+-5" keeps its plus and fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// "72pt" gives 72 * 1.3333 = 96. The number is trimmed again after the unit is gone, so "1 in"
// also gives 96.
std::optional<double> ReadValue(std::string_view value) {
  value = core::text::TrimAsciiWhiteSpace(value);
  double factor = 1;
  for (const Unit& unit : kUnits) {
    if (EndsWithIgnoringAsciiCase(value, unit.suffix)) {
      value.remove_suffix(unit.suffix.size());
      factor = unit.pixels;
      break;
    }
  }
  const std::optional<double> number = ParseNumber(value);
  if (!number || *number < 0) return std::nullopt;
  return *number * factor;
}

}  // namespace

std::optional<double> ReadDimension(std::string_view style, std::string_view name) {
  // start may equal the size, which yields one empty last piece; end + 1 then passes the size and
  // ends the loop.
  for (std::size_t start = 0; start <= style.size();) {
    const std::size_t end = std::min(style.find(';', start), style.size());
    const std::string_view piece = style.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = piece.find(':');
    // Exactly one colon makes a declaration.
    if (colon == std::string_view::npos || piece.find(':', colon + 1) != std::string_view::npos) continue;
    if (!core::text::EqualsIgnoringAsciiCase(core::text::TrimAsciiWhiteSpace(piece.substr(0, colon)), name))
      continue;
    if (const std::optional<double> pixels = ReadValue(piece.substr(colon + 1))) return pixels;
  }
  return std::nullopt;
}

}  // namespace marlune::word::WordVmlImageGeometry
