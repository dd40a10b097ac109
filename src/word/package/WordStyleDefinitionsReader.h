#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/xml/XmlStreamReader.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

// What list numbering needs of one w:style.
struct WordStyleDefinition {
  std::optional<std::string> StyleId;
  std::optional<std::string> Type;
  std::optional<std::string> Name;
  std::optional<std::string> BasedOn;
  bool IsDefault = false;
  std::optional<std::int32_t> NumberingId;
  std::optional<std::int32_t> NumberingLevel;
  std::optional<bool> Caps;
  std::optional<bool> SmallCaps;
};

struct WordStyleDefinitions {
  std::vector<WordStyleDefinition> Styles;  // in the order of the w:style elements
  std::optional<bool> DefaultCaps;
  std::optional<bool> DefaultSmallCaps;
};

// Reads the styles part as a forward-only stream, without building its
// element tree, with its own strict value forms.
namespace WordStyleDefinitionsReader {
// The settings for streaming a part; none (the caller reads the element
// tree) when the part's tree is loaded already or the package was opened
// with markup-compatibility processing. The package's per-part character
// limit, when it has one, caps the characters read.
std::optional<core::xml::XmlStreamReaderSettings> CreateStreamingSettings(core::ooxml::Part& part);
// None when the part is missing, cannot be streamed, its root is not
// w:styles, the XML is malformed or over the character limit, or any style
// is unreadable.
std::optional<WordStyleDefinitions> TryRead(core::ooxml::Part* stylesPart);
}  // namespace WordStyleDefinitionsReader

}  // namespace marlune::word
