#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/lists/NativeListMarkerLookup.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// A paragraph holding text boxes, kept in source order as bounded flow: its
// text is cut into paragraphs at every text box, picture and shape, each of
// which becomes a block of its own between the pieces (text boxes as
// panels one level below depth). The paragraph's spacing comes before the
// first and after the last block; only the first piece carries the list
// marker. Records "native-mixed-text-box-layout-approximated"; a shape that
// cannot be drawn "native-mixed-drawable-unsupported"; more pictures than
// MaxImagesPerParagraph are an InvalidDataError.
void RenderNativeMixedTextBoxes(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                const std::vector<word::WordParagraph>& runs,
                                const std::optional<NativeListMarker>& listMarker,
                                WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                                NativeFontMap* fontMap, const word::WordParagraph* next, int depth,
                                const NativeListMarkerLookup* listMarkers);

// Records under source ("body paragraph", "header/footer paragraph") that
// the paragraph's text boxes and its own text are kept in source order
// rather than where Word places them, when any of its runs holds a visible
// text box; nothing without options.
void RecordNativeMixedTextBoxDiagnostic(const word::WordParagraph& paragraph,
                                        const std::vector<word::WordParagraph>& runs,
                                        WordPdfExportOptions* options, const std::string& source);

}  // namespace marlune::convert
