#pragma once

#include <pugixml.hpp>

#include "convert/document/NativeElementWalk.h"
#include "convert/styles/NativeDocumentDefaults.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;

// A section whose body holds only the paragraph that carries its section
// break still takes that paragraph's line in Word.

// The w:p that carries the section's w:sectPr when every element of the
// section is a section-mark-only paragraph; null otherwise (and for the
// body's last section, whose w:sectPr stands in the body).
pugi::xml_node GetNativeEmptySectionMarkSource(const word::WordSection& section,
                                               const NativeElementList& elements);
// Writes the mark paragraph's bookmarks and its empty line; false when the
// section is not such a section.
bool TryRenderNativeEmptySectionMark(INativePdfFlow& flow, const word::WordSection& section,
                                     const NativeElementList& elements,
                                     const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                                     WordPdfExportOptions* options);

}  // namespace marlune::convert
