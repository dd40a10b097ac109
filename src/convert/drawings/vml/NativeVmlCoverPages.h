#pragma once

#include <pugixml.hpp>

namespace marlune::word {
class WordDocument;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// Whether a positioned VML drawable (group, shape, rect, line, oval,
// roundrect) stands anywhere below the content.
bool HasNativeVmlCoverDrawing(pugi::xml_node content);

// Draws the VML drawings of a cover page's content control onto one canvas
// of the page's size, in paint order (those of a negative z-index behind
// the page's text), and hands it to the flow; true when
// anything was drawn (the canvas is handed on only then). False, with
// nothing handed on, when the content holds no positioned VML drawing.
// When body content stands before the cover on its page and drawings in
// front of the text were drawn, a page break goes first (with a warning),
// so that they hide none of that text.
bool TryRenderNativeCoverPageCanvas(INativePdfFlow& flow, word::WordDocument& document, pugi::xml_node sdt,
                                    const word::WordSection& section, WordPdfExportOptions* options,
                                    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                    bool followsBodyContent);

}  // namespace marlune::convert
