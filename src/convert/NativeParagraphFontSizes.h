#pragma once

#include <vector>

#include "convert/NativeDocumentDefaults.h"
#include "convert/NativeParagraphStyle.h"
#include "convert/NativeParagraphStyleDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// A run that shapes the paragraph's lines: visible, without a picture, and
// with text that is not blank.
bool IsNativeParagraphMetricBearingRun(const word::WordParagraph& run, const word::WordParagraph& paragraph);

// The paragraph's three font metrics from its runs (given in order, as the
// visible runs of the paragraph): the largest size present, the size that
// drives the style's font size and the single-line height ratio. Each run's
// style is resolved once.
NativeParagraphFontMetrics ResolveNativeParagraphFontMetrics(const word::WordParagraph& paragraph,
                                                             const std::vector<word::WordParagraph>& runs,
                                                             const NativeDocumentDefaults& defaults,
                                                             const NativeFontMap* fontMap);

}  // namespace marlune::convert
