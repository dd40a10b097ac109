#pragma once

#include "convert/document/NativeElementWalk.h"
#include "convert/styles/NativeDocumentDefaults.h"

namespace marlune::pdf {
class PdfPageBuilder;
}

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class NativeFontMap;
class WordPdfExportOptions;

// A Word section of two or more text columns becomes one Columns block of
// the composed page: its elements are written into the columns, which
// balance their last page when another section of the group follows on
// the same page.

// The space the columns keep below them: the section-mark paragraph's
// spacing and line when the section (modern layout, followed by a section)
// ends with a table and then its mark; else 0 (points).
double GetNativeColumnSectionMarkHeight(const word::WordSection& section, const NativeElementList& elements,
                                        bool followedBySection, const NativeDocumentDefaults& defaults,
                                        NativeFontMap* fontMap);

// Writes the section into a Columns block of the page and answers true;
// false (nothing written) for a section of one column. More than 12 columns
// fail with the options' error.
bool TryRenderNativeSectionColumns(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                   const NativeElementList& elements, WordPdfExportOptions& options,
                                   const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                                   bool followedBySection,
                                   const NativeListMarkerLookup* listMarkers = nullptr);

}  // namespace marlune::convert
