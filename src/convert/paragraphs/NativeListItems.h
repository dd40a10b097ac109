#pragma once

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// Whether the paragraph is an item of a Word list. The list stage answers
// it from the numbering; until it is built no paragraph is converted as a
// list item, so none is one here.
bool IsNativeListItem(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
