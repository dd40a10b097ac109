#pragma once

#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;
class NativeRunStyleCache;

// A run that shapes the paragraph's lines: visible, without a picture, and
// with text that is not blank, or, where separators count (in a note's
// content), with a separator or continuation separator mark; the text comes
// from the paragraph's cache when one is given.
bool IsNativeParagraphMetricBearingRun(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                                       bool countSeparators, NativeRunStyleCache* styles = nullptr);

// The paragraph's three font metrics from its runs (given in order, as the
// visible runs of the paragraph): the largest size present, the size that
// drives the style's font size and the single-line height ratio. The runs'
// styles come from the paragraph's style cache. Without a metric-bearing
// run the size is the mark's, else the larger of the table run style's and
// the style chain's, else the document default. Separator marks bear
// metrics in a note's content (the defaults carry its section).
NativeParagraphFontMetrics ResolveNativeParagraphFontMetrics(const word::WordParagraph& paragraph,
                                                             const std::vector<word::WordParagraph>& runs,
                                                             const NativeDocumentDefaults& defaults,
                                                             const NativeFontMap* fontMap,
                                                             NativeRunStyleCache& styles);

// The same over the paragraph's own visible runs, for a caller that holds
// neither; the two sizes alone below.
NativeParagraphFontMetrics ResolveNativeParagraphFontMetrics(const word::WordParagraph& paragraph,
                                                             const NativeDocumentDefaults& defaults,
                                                             const NativeFontMap* fontMap);
// The largest font size present in the paragraph (points).
double ResolveNativeParagraphEffectiveFontSize(const word::WordParagraph& paragraph,
                                               const NativeDocumentDefaults& defaults,
                                               const NativeFontMap* fontMap);
// The font size that drives the paragraph style's font size (points).
double ResolveNativeParagraphLayoutFontSize(const word::WordParagraph& paragraph,
                                            const NativeDocumentDefaults& defaults,
                                            const NativeFontMap* fontMap);

}  // namespace marlune::convert
