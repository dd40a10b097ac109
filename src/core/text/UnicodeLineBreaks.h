#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace marlune::core::text {

// The UAX #14 line-break opportunities strictly inside the text, as UTF-16
// positions in ascending order (a break before the unit at the position).
std::vector<std::size_t> GetUnicodeLineBreakPositions(std::u16string_view text);

}  // namespace marlune::core::text
