#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace marlune::charts::read {

// The val of a chart element as an unsigned 32-bit number; none when
// absent or not one.
std::optional<std::uint32_t> UnsignedValue(pugi::xml_node element);
// The val as an invariant number; none when absent or not a finite number.
std::optional<double> NumberValue(pugi::xml_node element);
// A DrawingML Boolean element: on when present with val missing, "1" or
// "true"; off when absent.
bool IsOn(pugi::xml_node element);
// An XML Boolean attribute text: "1" or "true".
bool IsTrueText(std::string_view text);
// Whether the local name ends with "Chart" (at least five characters);
// ignoring ASCII case when asked.
bool IsLayerName(std::string_view localName, bool ignoreCase);

}  // namespace marlune::charts::read
