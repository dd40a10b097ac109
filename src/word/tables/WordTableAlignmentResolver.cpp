/*
 * Replaces the direction-dependent alignment tokens of a table by fixed sides. IsRightToLeft
 * derives from w:tblPr the flag that Read takes, so the direction has to be read first.
 */
#include "word/tables/WordTableAlignmentResolver.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word::WordTableAlignmentResolver {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

std::optional<std::string> Read(pugi::xml_node justification, bool rightToLeft) {
  std::optional<std::string_view> value = ox::Attribute(justification, names::w::val);
  if (!value) return std::nullopt;
  if (*value == "start") return rightToLeft ? "right" : "left";
  if (*value == "end") return rightToLeft ? "left" : "right";
  // Other tokens, such as "center" or an explicit "left", pass unchanged in either direction.
  return std::string(*value);
}

bool IsRightToLeft(pugi::xml_node tableProperties) {
  // A missing w:bidiVisual becomes false here; callers that must tell "not stated" from "off" need
  // ReadDirection.
  return ReadDirection(ox::FirstChild(tableProperties, names::w::bidiVisual)).value_or(false);
}

std::optional<bool> ReadDirection(pugi::xml_node bidiVisual) {
  if (!bidiVisual) return std::nullopt;
  std::optional<std::string_view> value = ox::Attribute(bidiVisual, names::w::val);
  return !value || *value != "off";
}

}  // namespace marlune::word::WordTableAlignmentResolver
