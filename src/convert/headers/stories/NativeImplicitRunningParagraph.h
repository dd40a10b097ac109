#pragma once

#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The paragraph that stands for a header or footer story holding none: a
// new empty w:p of the story's document, without properties, so its
// formatting is the default paragraph style's.
word::WordParagraph CreateNativeImplicitRunningParagraph(word::WordDocument& storyDocument);

}  // namespace marlune::convert
