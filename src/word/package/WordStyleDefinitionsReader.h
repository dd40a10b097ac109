#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// Reads the styles part with its own strict value forms. With keepTree it
// reads the part's own element tree, loading it, for a part that is read as
// a tree afterwards anyway (so it is parsed once); otherwise it reads a
// parse of its own and drops it. It declines (none) when the part is
// missing, its tree was loaded before (the caller reads the tree then), the
// root is not w:styles, the XML is malformed, or any style is unreadable.
namespace WordStyleDefinitionsReader {
std::optional<WordStyleDefinitions> TryRead(core::ooxml::Part* stylesPart, bool keepTree = false);
}

}  // namespace marlune::word
