#pragma once

#include <pugixml.hpp>
#include <string>

#include "word/WordElement.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

class WordDocument;

// A w:altChunk and the alternative-format-import part of the main document
// part it names.
class WordEmbeddedDocument final : public WordElement {
 public:
  WordEmbeddedDocument(WordDocument* document, pugi::xml_node altChunk);
  pugi::xml_node Element() const noexcept { return altChunk_; }
  const std::string& RelationshipId() const noexcept { return id_; }
  core::ooxml::Part& ImportPart() const noexcept { return *part_; }

 private:
  WordDocument* document_;
  pugi::xml_node altChunk_;
  std::string id_;
  core::ooxml::Part* part_ = nullptr;
};

}  // namespace marlune::word
