#pragma once

#include <optional>
#include <string_view>

namespace marlune::charts::render {

// A chart text read as an invariant number: ASCII white space around it, an
// optional sign, digits with an optional point and exponent. Infinities, NaN
// and values past the double range are no number; values too small for it
// read as 0.
std::optional<double> ParseChartNumber(std::u16string_view text);

}  // namespace marlune::charts::render
