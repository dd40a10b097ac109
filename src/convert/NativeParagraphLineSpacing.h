#pragma once

#include <optional>

#include "convert/NativeDocumentDefaults.h"
#include "convert/NativeLineSpacing.h"
#include "convert/NativeParagraphStyleDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// A body paragraph's line spacing: its own w:spacing and w:textAlignment over
// the style chain's over the document defaults', each unit inherited whole,
// with the grid pitch that applies to it.
NativeLineSpacing ResolveNativeParagraphLineSpacing(const word::WordParagraph& paragraph,
                                                    const NativeDocumentDefaults& defaults,
                                                    const NativeParagraphStyleDefaults& styleDefaults);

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

}  // namespace marlune::convert
