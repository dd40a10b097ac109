#include "word/package/WordStyleDefinitionsReader.h"

#include <charconv>
#include <string_view>

#include "core/Errors.h"
#include "core/ooxml/Namespaces.h"
#include "core/ooxml/Package.h"

namespace marlune::word::WordStyleDefinitionsReader {
namespace {

namespace ox = core::ooxml;
using core::xml::XmlStreamReader;
using NodeType = XmlStreamReader::NodeType;

// Raised inside the reader for a value it cannot read; the read then declines.
struct Unreadable {};

bool IsWord(const XmlStreamReader& reader) {
  return ox::NamespaceOfUri(reader.NamespaceUri()) == ox::Ns::W;
}

bool IsWord(const XmlStreamReader& reader, std::string_view localName) {
  return reader.LocalName() == localName && IsWord(reader);
}

// The value of the current start tag's w: attribute; none when absent.
std::optional<std::string> Attribute(const XmlStreamReader& reader, std::string_view localName) {
  for (const XmlStreamReader::AttributeView& attribute : reader.Attributes()) {
    if (attribute.LocalName == localName && ox::NamespaceOfUri(attribute.NamespaceUri) == ox::Ns::W) {
      return reader.Value(attribute);
    }
  }
  return std::nullopt;
}

// Calls onChild for each child start tag of the current element (the reader
// standing on the child) and leaves the reader on the element's end tag.
// onChild either reads the child through to its end tag or leaves the reader
// on the child's start, which is then skipped.
template <typename OnChild>
void ForEachChild(XmlStreamReader& reader, OnChild onChild) {
  if (reader.IsEmptyElement()) return;
  const int depth = reader.Depth();
  while (reader.Read()) {
    if (reader.Type() == NodeType::EndElement && reader.Depth() == depth) return;
    if (reader.Type() != NodeType::StartElement) continue;
    onChild();
    if (reader.Type() == NodeType::StartElement) reader.Skip();
  }
}

// An optional "-" and 1 to 11 characters of digits in the signed 32-bit range; nothing else.
std::optional<std::int32_t> ReadInteger(const XmlStreamReader& reader) {
  const std::optional<std::string> text = Attribute(reader, "val");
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
bool ReadToggle(const XmlStreamReader& reader) {
  const std::optional<std::string> text = Attribute(reader, "val");
  if (!text) return true;
  const std::optional<bool> value = ReadWord(*text);
  if (!value) throw Unreadable{};
  return *value;
}

// The first w:caps and w:smallCaps among the children of the current w:rPr.
void ReadCaps(XmlStreamReader& reader, std::optional<bool>& caps, std::optional<bool>& smallCaps) {
  ForEachChild(reader, [&] {
    if (!caps && IsWord(reader, "caps")) {
      caps = ReadToggle(reader);
    } else if (!smallCaps && IsWord(reader, "smallCaps")) {
      smallCaps = ReadToggle(reader);
    }
  });
}

// The first w:numPr of the current w:pPr, and in it the first w:numId and w:ilvl.
void ReadNumbering(XmlStreamReader& reader, WordStyleDefinition& definition) {
  bool numberingRead = false;
  ForEachChild(reader, [&] {
    if (numberingRead || !IsWord(reader, "numPr")) return;
    numberingRead = true;
    bool idRead = false;
    bool levelRead = false;
    ForEachChild(reader, [&] {
      if (!idRead && IsWord(reader, "numId")) {
        idRead = true;
        definition.NumberingId = ReadInteger(reader);
      } else if (!levelRead && IsWord(reader, "ilvl")) {
        levelRead = true;
        definition.NumberingLevel = ReadInteger(reader);
      }
    });
  });
}

WordStyleDefinition ReadStyle(XmlStreamReader& reader) {
  WordStyleDefinition definition;
  definition.StyleId = Attribute(reader, "styleId");
  definition.Type = Attribute(reader, "type");
  if (definition.Type && *definition.Type != "paragraph" && *definition.Type != "character" &&
      *definition.Type != "table" && *definition.Type != "numbering") {
    throw Unreadable{};
  }
  if (const std::optional<std::string> isDefault = Attribute(reader, "default")) {
    const std::optional<bool> value = ReadWord(*isDefault);
    if (!value) throw Unreadable{};
    definition.IsDefault = *value;
  }
  bool nameRead = false;
  bool basedOnRead = false;
  bool paragraphPropertiesRead = false;
  bool runPropertiesRead = false;
  ForEachChild(reader, [&] {
    if (!IsWord(reader)) return;
    const std::string_view name = reader.LocalName();
    if (name == "name" && !nameRead) {
      nameRead = true;
      definition.Name = Attribute(reader, "val");
    } else if (name == "basedOn" && !basedOnRead) {
      basedOnRead = true;
      definition.BasedOn = Attribute(reader, "val");
    } else if (name == "pPr" && !paragraphPropertiesRead) {
      paragraphPropertiesRead = true;
      ReadNumbering(reader, definition);
    } else if (name == "rPr" && !runPropertiesRead) {
      runPropertiesRead = true;
      ReadCaps(reader, definition.Caps, definition.SmallCaps);
    }
  });
  return definition;
}

// The first w:rPrDefault of the current w:docDefaults, and its first w:rPr.
void ReadDefaults(XmlStreamReader& reader, WordStyleDefinitions& definitions) {
  bool runDefaultsRead = false;
  ForEachChild(reader, [&] {
    if (runDefaultsRead || !IsWord(reader, "rPrDefault")) return;
    runDefaultsRead = true;
    bool runPropertiesRead = false;
    ForEachChild(reader, [&] {
      if (runPropertiesRead || !IsWord(reader, "rPr")) return;
      runPropertiesRead = true;
      ReadCaps(reader, definitions.DefaultCaps, definitions.DefaultSmallCaps);
    });
  });
}

}  // namespace

std::optional<core::xml::XmlStreamReaderSettings> CreateStreamingSettings(core::ooxml::Part& part) {
  if (part.IsTreeLoaded()) return std::nullopt;
  const ox::OpenXmlOpenSettings& open = part.OwningPackage().OpenSettings();
  if (open.MarkupCompatibilityMode != 0) return std::nullopt;
  core::xml::XmlStreamReaderSettings settings;
  if (open.MaxCharactersInPart > 0) settings.MaxCharacters = open.MaxCharactersInPart;
  return settings;
}

std::optional<WordStyleDefinitions> TryRead(core::ooxml::Part* stylesPart) {
  if (stylesPart == nullptr) return std::nullopt;
  const std::optional<core::xml::XmlStreamReaderSettings> settings = CreateStreamingSettings(*stylesPart);
  if (!settings) return std::nullopt;
  const std::vector<std::uint8_t> bytes = stylesPart->ReadBytes();
  try {
    XmlStreamReader reader(bytes, *settings);
    if (!reader.Read() || !IsWord(reader, "styles")) return std::nullopt;
    WordStyleDefinitions definitions;
    bool defaultsRead = false;
    ForEachChild(reader, [&] {
      if (IsWord(reader, "style")) {
        definitions.Styles.push_back(ReadStyle(reader));
      } else if (IsWord(reader, "docDefaults") && !defaultsRead) {
        defaultsRead = true;
        ReadDefaults(reader, definitions);
      }
    });
    // What follows the root must still be well formed.
    while (reader.Read()) {
    }
    return definitions;
  } catch (const core::XmlError&) {
    return std::nullopt;
  } catch (const Unreadable&) {
    return std::nullopt;
  }
}

}  // namespace marlune::word::WordStyleDefinitionsReader
