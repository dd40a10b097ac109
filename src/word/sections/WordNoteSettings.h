#pragma once

#include <optional>

#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordSection;

// Where a section's footnotes go: w:footnotePr/w:pos/@w:val; none when absent.
class WordFootnoteSettings {
 public:
  explicit WordFootnoteSettings(const WordSection& section) noexcept : section_(&section) {}
  std::optional<WordFootnotePosition> Position() const;

 private:
  const WordSection* section_;
};

// Where endnotes go: the document-wide position of the settings part.
class WordEndnoteSettings {
 public:
  explicit WordEndnoteSettings(const WordSection& section) noexcept : section_(&section) {}
  WordEndnotePosition Position() const;

 private:
  const WordSection* section_;
};

}  // namespace marlune::word
