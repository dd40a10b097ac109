#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace marlune::word::WordTableAlignmentResolver {

// The table's w:jc token with "start" and "end" turned into "left" and
// "right" (swapped when right to left); none without w:val.
std::optional<std::string> Read(pugi::xml_node justification, bool rightToLeft);
// ReadDirection of the first w:bidiVisual of w:tblPr; off without one.
bool IsRightToLeft(pugi::xml_node tableProperties);
// None for null; on without w:val; only "off" turns it off.
std::optional<bool> ReadDirection(pugi::xml_node bidiVisual);

}  // namespace marlune::word::WordTableAlignmentResolver
