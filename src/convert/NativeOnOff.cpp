#include "convert/NativeOnOff.h"

#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;

std::optional<bool> ReadNativeOnOff(pugi::xml_node element) {
  if (!element) return std::nullopt;
  const auto value = ox::Attribute(element, ox::names::w::val);
  if (!value) return true;
  if (*value == "true" || *value == "on" || *value == "1") return true;
  if (*value == "false" || *value == "off" || *value == "0") return false;
  return std::nullopt;
}

std::optional<bool> ReadNativeDirectParagraphOnOff(const word::WordParagraph& paragraph, ox::QName kind) {
  const pugi::xml_node properties = ox::FirstChild(paragraph.Paragraph(), ox::names::w::pPr);
  if (!properties) return std::nullopt;
  return ReadNativeOnOff(ox::FirstChild(properties, kind));
}

}  // namespace marlune::convert
