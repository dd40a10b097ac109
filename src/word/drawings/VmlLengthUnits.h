#pragma once

#include <optional>
#include <string_view>

namespace marlune::word {

// Points per unit of a VML length whose text ends in a two-letter unit
// (pt, in, cm, mm, px; any case); none for other endings and texts
// shorter than two characters.
std::optional<double> VmlLengthUnitFactor(std::string_view text) noexcept;

}  // namespace marlune::word
