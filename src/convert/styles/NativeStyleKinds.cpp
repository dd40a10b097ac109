/*
 * Sorts w:style elements by their w:type attribute through one shared comparison, so that both
 * public tests treat letter case and a missing attribute alike.
 */
#include "convert/styles/NativeStyleKinds.h"

#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// lowerType must be plain text without a null; the attribute is read only once it is present.
bool HasType(pugi::xml_node style, std::string_view lowerType) {
  const auto type = ox::Attribute(style, ox::names::w::type);
  return type && core::text::EqualsIgnoringAsciiCase(*type, lowerType);
}

}  // namespace

bool IsNativeParagraphStyle(pugi::xml_node style) {
  return HasType(style, "paragraph");
}
bool IsNativeCharacterStyle(pugi::xml_node style) {
  return HasType(style, "character");
}

}  // namespace marlune::convert
