#pragma once

#include <optional>
#include <vector>

#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/vml/NativeVmlShapeTypes.h"
#include "word/drawings/WordShape.h"

namespace marlune::word {
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeObjectParagraphSpacing;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// The paragraph's first shape: the first shape of the first content run
// of the paragraph's own w:p that has one (runs of nested text boxes do
// not count).
std::optional<word::WordShape> FindNativeParagraphFirstShape(const word::WordParagraph& paragraph,
                                                             const std::vector<word::WordParagraph>& runs);

// The shape before the paragraph's text, with 6 pt after it; in a
// paragraph without text it joins the collector with no spacing after. An
// anchored shape stands at its anchor where the anchored placement takes
// it.
bool RenderNativeParagraphShape(INativePdfFlow& flow, const word::WordShape& shape, bool hasTextContent,
                                NativeObjectParagraphSpacing* collector,
                                const NativeDrawingThemeColors& themeColors,
                                NativeVmlShapeTypeIndex& shapeTypes, WordPdfExportOptions* options,
                                const word::WordSection* runningSection);

// The conversion's theme colours of the document (read once per
// conversion), or, where no body is composed, those of the cache given.
const NativeDrawingThemeColors& ResolveNativeDrawingThemeColors(const NativeDocumentDefaults& defaults,
                                                                word::WordDocument& document,
                                                                NativeDrawingThemeColorCache& local);
// The conversion's index of VML shape types, or, where no body is composed,
// the index given.
NativeVmlShapeTypeIndex& ResolveNativeVmlShapeTypes(const NativeDocumentDefaults& defaults,
                                                    NativeVmlShapeTypeIndex& local);

}  // namespace marlune::convert
