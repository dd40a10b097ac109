#pragma once

#include <optional>
#include <string>

namespace marlune::word {

class WordDocument;

// The package's core properties (docProps/core.xml) that a PDF's document
// information carries. A missing part or element reads as none.
struct WordCoreProperties {
  std::optional<std::u16string> Title;
  std::optional<std::u16string> Creator;
  std::optional<std::u16string> Subject;
  std::optional<std::u16string> Keywords;
  // dcterms:created and dcterms:modified as written (W3C date and time).
  std::optional<std::u16string> Created;
  std::optional<std::u16string> Modified;

  // A part that is not well-formed XML reads as no properties.
  static WordCoreProperties Read(const WordDocument& document);
};

}  // namespace marlune::word
