/*
 * Tells paragraph styles from character styles by the w:type attribute, ignoring ASCII case.
 */
#include "convert/NativeStyleKinds.h"

#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// The expected type must be given in lower case, since just the attribute's letters are folded:
// "Paragraph" matches "paragraph". A missing w:type matches neither kind.
bool HasType(pugi::xml_node style, std::string_view lowerType) {
  const auto type = ox::Attribute(style, ox::names::w::type);
  if (!type || type->size() != lowerType.size()) return false;
  for (std::size_t i = 0; i < lowerType.size(); ++i) {
    char c = (*type)[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerType[i]) return false;
  }
  return true;
}

}  // namespace

bool IsNativeParagraphStyle(pugi::xml_node style) {
  return HasType(style, "paragraph");
}
bool IsNativeCharacterStyle(pugi::xml_node style) {
  return HasType(style, "character");
}

}  // namespace marlune::convert
