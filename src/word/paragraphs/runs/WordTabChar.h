#pragma once

namespace marlune::word {

class WordDocument;
class WordParagraph;

namespace WordTabChar {
// Appends a new run holding one w:tab to the facade's paragraph and returns
// the run facade over it.
WordParagraph AddTab(WordDocument& document, const WordParagraph& paragraph);
}  // namespace WordTabChar

}  // namespace marlune::word
