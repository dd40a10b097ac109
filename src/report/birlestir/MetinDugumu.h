#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::report {

// Reading and writing the text of a text node (a w:t holding character data).

// Whether the node's text holds a "[", checked on the UTF-8 text in place.
bool KoseliParantezVar(pugi::xml_node metinDugumu);

// The node's text (all its character data, in order).
std::u16string DugumMetni(pugi::xml_node metinDugumu);

// Replaces the node's content by one text. A text holding U+0000 is
// refused with the PDF text preflight's error (one finding per NUL): XML
// cannot carry the character, and the node would keep only the text before
// it.
void DugumMetniniKoy(pugi::xml_node metinDugumu, std::u16string_view metin);

}  // namespace marlune::report
