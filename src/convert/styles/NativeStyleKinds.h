#pragma once

#include <pugixml.hpp>

namespace marlune::convert {

// Whether a w:style is a paragraph (character) style: its w:type is
// "paragraph" ("character") ignoring ASCII case; a style without w:type is
// neither.
bool IsNativeParagraphStyle(pugi::xml_node style);
bool IsNativeCharacterStyle(pugi::xml_node style);

}  // namespace marlune::convert
