#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace marlune::charts::read {

// The a:latin typeface of the font scheme's major or minor font; none when
// blank or absent.
std::optional<std::string> ThemeLatinTypeface(pugi::xml_node fontScheme, bool major);

// "lvl" + (level + 1) + "pPr": the list-level entry a paragraph takes its
// defaults from (level from its a:pPr lvl, 0 when absent or unreadable).
std::string ParagraphLevelName(pugi::xml_node paragraph);

}  // namespace marlune::charts::read
