#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

class WordDocument;

struct WordBibliographySource {
  pugi::xml_node source;  // b:Source
  std::string tag;

  // A copy of the source (in the parent's tree) with b:Tag holding the tag,
  // or without b:Tag for an empty tag.
  pugi::xml_node ToOpenXml(pugi::xml_node parent) const;
};

// The bibliography sources of the first custom XML part of the kind
// "application/bibliography+xml" (letter case ignored), read at load and
// written back when the document is prepared for saving.
class WordBibliography {
 public:
  using Table = std::vector<std::pair<std::string, WordBibliographySource>>;
  explicit WordBibliography(WordDocument& document) noexcept : document_(&document) {}
  void LoadBibliography();
  const Table& Sources() const noexcept { return table_; }
  // Adds the source under its tag, or replaces the one of that tag.
  void Set(WordBibliographySource source);
  void Remove(std::string_view tag);

  // Writes the table into the bibliography part as a new b:Sources root,
  // adding the part (content type "application/xml") when missing and
  // dropping it for an empty table; ArgumentError "Document is read only!"
  // when a read-only package would need the part.
  void SaveBibliography();

 private:
  WordDocument* document_;
  core::ooxml::Part* part_ = nullptr;
  Table table_;
};

}  // namespace marlune::word
