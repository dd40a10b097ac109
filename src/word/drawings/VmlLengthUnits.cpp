/*
 * Looks up the last two characters of a length in a fixed table, so "2CM" gives 28.3464566929.
 */
#include "word/drawings/VmlLengthUnits.h"

#include <array>
#include <utility>

#include "core/text/AsciiCase.h"

namespace marlune::word {

std::optional<double> VmlLengthUnitFactor(std::string_view text) noexcept {
  static constexpr std::array<std::pair<std::string_view, double>, 5> kUnits{{
      {"pt", 1.0},
      {"in", 72.0},
      {"cm", 28.3464566929},
      {"mm", 2.83464566929},
      {"px", 0.75},
  }};
  // For a shorter text size() - 2 would wrap around, and substr would throw inside a noexcept
  // function.
  if (text.size() < 2) return std::nullopt;
  const std::string_view unit = text.substr(text.size() - 2);
  for (const auto& [name, factor] : kUnits) {
    if (core::text::EqualsIgnoringAsciiCase(unit, name)) return factor;
  }
  return std::nullopt;
}

}  // namespace marlune::word
