#pragma once

#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// Appends the run to the list, or, when it carries pictures, the views that
// split it around them in content order: the text before a picture, each
// element holding a picture in a view of its own, the text after it. So a
// picture drawn apart from the line (anchored, in a cell, a box or a note)
// takes only itself out of the text, never the words beside it.
void AppendNativeVisibleRunContent(std::vector<word::WordParagraph>& runs, word::WordParagraph run);

}  // namespace marlune::convert
