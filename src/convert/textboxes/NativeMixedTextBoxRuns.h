#pragma once

#include <vector>

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

// The runs of a paragraph that holds text boxes, in document order, with
// each equation of the paragraph as a run of its text in its own run's
// formatting, where the equation stands; the runs that make up an
// equation's own markup are left out. A paragraph without equations gives
// its runs unchanged.
std::vector<word::WordParagraph> GetNativeMixedTextBoxContentRuns(
    const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs);

}  // namespace marlune::convert
