#pragma once

#include <vector>

#include "core/CancellationToken.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

// The runs of a paragraph that holds text boxes, in document order, with
// each equation of the paragraph as a run of its text in its own run's
// formatting, where the equation stands; the runs that make up an
// equation's own markup are left out. A paragraph without equations gives
// its runs unchanged. A cancelled token (when one is given) stops the walk
// with the cancellation error.
std::vector<word::WordParagraph> GetNativeMixedTextBoxContentRuns(
    const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
    const core::CancellationToken* token = nullptr);

}  // namespace marlune::convert
