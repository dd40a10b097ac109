#pragma once

#include <optional>
#include <pugixml.hpp>

#include "core/office/colors/OfficeColor.h"

namespace marlune::convert {

// Near-white text (every component at least 0.9) in a text box of a drawing
// group inside a header or footer stands on the group's coloured shapes,
// not on the white page: it takes the first solid RGB fill of a shape of
// that group that is not near white. Any other colour, and text anywhere
// else, keeps its colour.
std::optional<core::OfficeColor> ResolveNativeGroupedHeaderFooterTextColor(
    pugi::xml_node run, const std::optional<core::OfficeColor>& color);

}  // namespace marlune::convert
