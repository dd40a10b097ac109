/*
 * Answers a document's word and character counts, preferring the figures stored in the application
 * properties and counting paragraph texts when those give none. Both counts take their text from
 * ParagraphTextsForCounting, which returns either the texts captured at construction or a fresh
 * read of all sections. The sums run in 64 bits and are clamped to the 32-bit result.
 */
#include "word/paragraphs/properties/WordDocumentStatistics.h"

#include <algorithm>
#include <limits>

#include "core/text/ParseInteger.h"
#include "core/text/WhiteSpace.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

bool IsWordSeparator(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Caps the count at 2147483647 so that the narrowing cast can't wrap; there is no lower bound
// because the counts passed in start at 0 and only grow.
std::int32_t Clamped(std::int64_t count) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

WordDocumentStatistics::WordDocumentStatistics(WordDocument& document,
                                               const std::vector<WordParagraph>& paragraphs)
    : document_(&document), fixedTexts_(std::vector<std::u16string>()) {
  for (const WordParagraph& paragraph : paragraphs) fixedTexts_->push_back(paragraph.Text());
}

std::vector<std::u16string> WordDocumentStatistics::ParagraphTextsForCounting() const {
  // A fixed list that is empty still counts as given, so a fallback count over no paragraphs is 0
  // and not that of the whole document.
  if (fixedTexts_) return *fixedTexts_;
  std::vector<std::u16string> texts;
  for (const WordParagraph& paragraph : WordSection::GetParagraphsOfAllSections(*document_))
    texts.push_back(paragraph.Text());
  return texts;
}

std::int32_t WordDocumentStatistics::Words() const {
  if (const auto words = document_->ApplicationProperties().Words()) return *words;
  std::int64_t count = 0;
  for (const std::u16string& text : ParagraphTextsForCounting()) {
    if (core::text::IsBlank(text)) continue;
    // A word starts at the first non-separator after a separator or the start of the text, so "a
    // b" gives 2. The flag starts over for each text, which ends words at paragraph ends.
    bool inWord = false;
    for (const char16_t c : text) {
      if (IsWordSeparator(c)) {
        inWord = false;
      } else if (!inWord) {
        inWord = true;
        ++count;
      }
    }
  }
  return Clamped(count);
}

std::int32_t WordDocumentStatistics::Characters() const {
  const std::string stored = document_->ApplicationProperties().Characters();
  // A figure that doesn't parse or lies outside the 32-bit range falls through to counting.
  if (const auto value = core::text::ParseInt64(stored);
      value && *value >= std::numeric_limits<std::int32_t>::min() &&
      *value <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(*value);
  }
  std::int64_t count = 0;
  // Leaves out U+0020 alone, so tabs and line breaks count, and a character stored as a surrogate
  // pair counts as 2.
  for (const std::u16string& text : ParagraphTextsForCounting())
    count += static_cast<std::int64_t>(std::count_if(text.begin(), text.end(), [](char16_t c) { return c != u' '; }));
  return Clamped(count);
}

}  // namespace marlune::word
