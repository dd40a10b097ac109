#include "word/package/WordStyleDefinitionsReader.h"

#include <charconv>
#include <string_view>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::word::WordStyleDefinitionsReader {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Raised inside the reader for a value it cannot read; the read then declines.
struct Unreadable {};

std::optional<std::string> Text(pugi::xml_node element, ox::QName name) {
  std::optional<std::string_view> value = ox::Attribute(element, name);
  if (!value) return std::nullopt;
  return std::string(*value);
}

// An optional "-" and 1 to 11 characters of digits in the signed 32-bit range; nothing else.
std::optional<std::int32_t> ReadInteger(pugi::xml_node element) {
  std::optional<std::string_view> text = ox::Attribute(element, names::w::val);
  if (!text) return std::nullopt;
  std::string_view digits = *text;
  if (digits.empty() || digits.size() > 11) throw Unreadable{};
  if (digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) throw Unreadable{};
  for (char c : digits) {
    if (c < '0' || c > '9') throw Unreadable{};
  }
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) throw Unreadable{};
  return value;
}

std::optional<bool> ReadWord(std::string_view text) {
  if (text == "1" || text == "true" || text == "on") return true;
  if (text == "0" || text == "false" || text == "off") return false;
  return std::nullopt;
}

// Absent means on; other letter cases are unreadable.
bool ReadToggle(pugi::xml_node element) {
  std::optional<std::string_view> text = ox::Attribute(element, names::w::val);
  if (!text) return true;
  std::optional<bool> value = ReadWord(*text);
  if (!value) throw Unreadable{};
  return *value;
}

std::optional<bool> ReadToggleChild(pugi::xml_node parent, ox::QName name) {
  pugi::xml_node element = ox::FirstChild(parent, name);
  if (!element) return std::nullopt;
  return ReadToggle(element);
}

WordStyleDefinition ReadStyle(pugi::xml_node style) {
  WordStyleDefinition definition;
  definition.StyleId = Text(style, names::w::styleId);
  definition.Type = Text(style, names::w::type);
  if (definition.Type && *definition.Type != "paragraph" && *definition.Type != "character" &&
      *definition.Type != "table" && *definition.Type != "numbering") {
    throw Unreadable{};
  }
  if (std::optional<std::string_view> isDefault = ox::Attribute(style, names::w::defaultAttr)) {
    std::optional<bool> value = ReadWord(*isDefault);
    if (!value) throw Unreadable{};
    definition.IsDefault = *value;
  }
  if (pugi::xml_node name = ox::FirstChild(style, names::w::name))
    definition.Name = Text(name, names::w::val);
  if (pugi::xml_node basedOn = ox::FirstChild(style, names::w::basedOn)) {
    definition.BasedOn = Text(basedOn, names::w::val);
  }
  pugi::xml_node numbering = ox::FirstChild(ox::FirstChild(style, names::w::pPr), names::w::numPr);
  if (pugi::xml_node numId = ox::FirstChild(numbering, names::w::numId))
    definition.NumberingId = ReadInteger(numId);
  if (pugi::xml_node ilvl = ox::FirstChild(numbering, names::w::ilvl))
    definition.NumberingLevel = ReadInteger(ilvl);
  pugi::xml_node runProperties = ox::FirstChild(style, names::w::rPr);
  definition.Caps = ReadToggleChild(runProperties, names::w::caps);
  definition.SmallCaps = ReadToggleChild(runProperties, names::w::smallCaps);
  return definition;
}

}  // namespace

std::optional<WordStyleDefinitions> TryRead(core::ooxml::Part* stylesPart, bool keepTree) {
  if (!stylesPart || stylesPart->IsTreeLoaded()) return std::nullopt;
  std::unique_ptr<ox::XmlTree> dropped;
  pugi::xml_node root;
  try {
    if (keepTree) {
      root = stylesPart->Root();
    } else {
      dropped = ox::XmlTree::Parse(stylesPart->ReadBytes());
      root = dropped->Root();
    }
  } catch (const core::XmlError&) {
    return std::nullopt;
  }
  if (!ox::Is(root, names::w::styles)) return std::nullopt;
  WordStyleDefinitions definitions;
  bool defaultsRead = false;
  try {
    for (pugi::xml_node child : ox::ElementChildren(root)) {
      if (ox::Is(child, names::w::style)) {
        definitions.Styles.push_back(ReadStyle(child));
      } else if (ox::Is(child, names::w::docDefaults) && !defaultsRead) {
        defaultsRead = true;
        pugi::xml_node runProperties =
            ox::FirstChild(ox::FirstChild(child, names::w::rPrDefault), names::w::rPr);
        definitions.DefaultCaps = ReadToggleChild(runProperties, names::w::caps);
        definitions.DefaultSmallCaps = ReadToggleChild(runProperties, names::w::smallCaps);
      }
    }
  } catch (const Unreadable&) {
    return std::nullopt;
  }
  return definitions;
}

}  // namespace marlune::word::WordStyleDefinitionsReader
