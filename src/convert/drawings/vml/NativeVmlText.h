#pragma once

#include <pugixml.hpp>

#include "pdf/model/canvas/PdfCanvasTextBoxStyle.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

class NativeFontMap;
struct NativeDocumentDefaults;

// The text a VML shape carries, in reading order: the runs of the
// paragraphs of its text box (a line break between paragraphs, at w:br,
// a tab at w:tab) with their direct bold, italic, underline, strike,
// colour and standard face, the size, capitals and character spacing
// their styles give, and the document's property values for placeholders
// and bound controls; then each text path's string on a line of its own
// (its size up to 400 pt and its face). Line breaks at the start and end
// are dropped.
pdf::PdfRunList GetNativeVmlTextRuns(word::WordDocument& document, pugi::xml_node shape,
                                     const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);

// The box the text stands in: no border or background; aligned by the
// first w:jc and the style's v-text-anchor; the largest size among the
// runs (11 pt without one) at 1.2 times for a line; the paddings of the
// text box's inset (none without one, the defaults for fewer than two
// values or where a side is missing; a negative side counts as none).
pdf::PdfCanvasTextBoxStylePtr CreateNativeVmlTextBoxStyle(pugi::xml_node shape, const pdf::PdfRunList& runs);

}  // namespace marlune::convert
