/*
 * Reads on/off properties as three states, on, off and no value, so that callers can tell an
 * explicit off from a setting to be inherited.
 */
#include "convert/NativeOnOff.h"

#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;

std::optional<bool> ParseNativeOnOff(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  // The comparison is exact and case-sensitive: "True" or " 1" gives no value.
  if (*text == "true" || *text == "on" || *text == "1") return true;
  if (*text == "false" || *text == "off" || *text == "0") return false;
  return std::nullopt;
}

std::optional<bool> ReadNativeOnOff(pugi::xml_node element) {
  if (!element) return std::nullopt;
  const auto value = ox::Attribute(element, ox::names::w::val);
  if (!value) return true;
  // An unknown w:val counts as unset, not as on.
  return ParseNativeOnOff(value);
}

std::optional<bool> ReadNativeDirectParagraphOnOff(const word::WordParagraph& paragraph, ox::QName kind) {
  const pugi::xml_node properties = ox::FirstChild(paragraph.Paragraph(), ox::names::w::pPr);
  if (!properties) return std::nullopt;
  return ReadNativeOnOff(ox::FirstChild(properties, kind));
}

}  // namespace marlune::convert
