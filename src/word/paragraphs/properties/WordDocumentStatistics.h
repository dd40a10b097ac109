#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marlune::word {

class WordDocument;
class WordParagraph;

// Word and character counts of a document, for field evaluation: the
// application properties' figures when they hold them, otherwise counted
// over the paragraphs' texts.
class WordDocumentStatistics {
 public:
  // Counts over every paragraph of every section, read anew each time.
  explicit WordDocumentStatistics(WordDocument& document) noexcept : document_(&document) {}
  // Counts over these paragraphs, whose texts are read once, here.
  WordDocumentStatistics(WordDocument& document, const std::vector<WordParagraph>& paragraphs);

  std::vector<std::u16string> ParagraphTextsForCounting() const;
  // ap:Words when it reads; else the pieces between spaces, tabs and line breaks.
  std::int32_t Words() const;
  // ap:Characters when it reads as a number; else the text length without spaces.
  std::int32_t Characters() const;

 private:
  WordDocument* document_;
  std::optional<std::vector<std::u16string>> fixedTexts_;
};

}  // namespace marlune::word
