#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::core::xml {

// Raises XmlError with the message and " (line L, position P)" for a byte
// offset into the parsed text (lines counted by LF, both one-based).
[[noreturn]] void Fail(std::string message, std::string_view text, std::ptrdiff_t offset);

// What pugixml lets through at the top level of a fragment parse and a
// well-formed document must not have: a DOCTYPE, a declaration that is not
// the first node, more than one root element and text outside it. White
// space there is no content and is removed.
void CheckDocumentLevel(pugi::xml_document& document, std::string_view text);

}  // namespace marlune::core::xml
