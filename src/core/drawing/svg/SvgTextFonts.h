#pragma once

#include <string>
#include <string_view>

namespace marlune::core::drawing::svg {

// The family list of an SVG font-family for the writer's font resolution:
// the generic families become the faces they stand for here (serif Times
// New Roman, sans-serif Arial, monospace Courier New), the other names
// stay in their order; a blank list is serif, as an SVG reader's default.
// The installed stand-ins of the names follow them, so that every reader
// of the list finds the face the PDF would.
std::u16string ResolveSvgFontFamily(std::string_view fontFamily);

}  // namespace marlune::core::drawing::svg
