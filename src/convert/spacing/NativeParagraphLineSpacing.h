#pragma once

#include <optional>
#include <vector>

#include "convert/spacing/NativeLineSpacing.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// A body paragraph's line spacing: its own w:spacing and w:textAlignment over
// the style chain's over the document defaults', each unit inherited whole,
// with the grid pitch that applies to it.
NativeLineSpacing ResolveNativeParagraphLineSpacing(const word::WordParagraph& paragraph,
                                                    const NativeDocumentDefaults& defaults,
                                                    const NativeParagraphStyleDefaults& styleDefaults);
// The same, with the section's line grid pitch (GetNativeSectionLineGridPitch)
// the caller has already read.
NativeLineSpacing ResolveNativeParagraphLineSpacing(const word::WordParagraph& paragraph,
                                                    const NativeDocumentDefaults& defaults,
                                                    const NativeParagraphStyleDefaults& styleDefaults,
                                                    std::optional<double> sectionPitch);

// The section's line grid pitch, unless the paragraph's resolved snap-to-grid
// is off or it sits in a table cell of a document that does not adjust line
// heights in tables.
std::optional<double> ResolveNativeLineGridPitch(const word::WordParagraph& paragraph,
                                                 const NativeDocumentDefaults& defaults,
                                                 const NativeParagraphStyleDefaults& styleDefaults);

// The paragraph mark's own positive size, else the style chain's, else the
// document default size (points).
double ResolveNativeParagraphFontSize(const word::WordParagraph& paragraph,
                                      const NativeDocumentDefaults& defaults,
                                      const NativeParagraphStyleDefaults& styleDefaults);

// The single-line height ratio of a paragraph: the largest over its
// metric-bearing runs (given in order) of the ratio of each run's candidate
// families; without such runs, that of the paragraph mark's fonts followed by
// the style families.
double ResolveNativeParagraphSingleLineHeight(const word::WordParagraph& paragraph,
                                              const std::vector<word::WordParagraph>& metricBearingRuns,
                                              const NativeFontMap* fontMap,
                                              const NativeDocumentDefaults& defaults,
                                              const NativeParagraphStyleDefaults& styleDefaults);

}  // namespace marlune::convert
