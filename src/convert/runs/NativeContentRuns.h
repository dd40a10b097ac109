#pragma once

#include <vector>

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

// The visible runs of the paragraph's w:p in order, with tracked changes
// marked up in the markup view; empty for a facade without a w:p.
std::vector<word::WordParagraph> CollectNativeContentRuns(const word::WordParagraph& paragraph);
// The same for a paragraph of a running story: the controls its lines
// cannot hold show their content as text (GetNativeRunningStoryRuns).
std::vector<word::WordParagraph> CollectNativeRunningStoryContentRuns(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
