#pragma once

#include <optional>
#include <pugixml.hpp>

namespace marlune::convert {

// The w:val of a size element (w:sz, w:szCs) in half-points, read the
// invariant way, as points; none unless it is positive and finite.
std::optional<double> ReadNativeHalfPointSize(pugi::xml_node sizeElement);

// The font size of a style's (or the defaults') w:rPr from its w:sz.
std::optional<double> GetNativeStyleFontSize(pugi::xml_node runProperties);

}  // namespace marlune::convert
