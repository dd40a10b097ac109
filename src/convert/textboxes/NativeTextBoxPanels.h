#pragma once

#include <optional>
#include <string>

#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "word/drawings/WordTextBox.h"

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// Text boxes inside text boxes are drawn down to this depth.
inline constexpr int kMaxNativeTextBoxNesting = 16;

// InvalidDataError for a text-box depth above the limit.
void EnsureNativeTextBoxDepth(int depth);

// A text box as a bordered panel of the flow holding its own paragraphs
// (without their spacing; a paragraph with boxes of its own draws them as
// inner panels one level deeper), else a one-paragraph panel of the plain
// text, else nothing. A body paragraph's box is depth 1; a depth above the
// limit is an InvalidDataError.
void RenderNativeTextBox(INativePdfFlow& flow, const word::WordTextBox& box, int depth,
                         const std::optional<std::u16string>& plainText, WordPdfExportOptions* options,
                         const NativeDocumentDefaults& defaults, NativeFontMap* fontMap,
                         const NativeListMarkerLookup* listMarkers);

// The panel of a text box: its literal fill as background, a 0.75 pt
// black border, paddings 6 and 4 pt, 6 pt after, aligned as the box is
// anchored and no wider than the box when it gives a width (a box too narrow
// for its paddings keeps 36 pt for its text). A box that does not grow with
// its text is as tall as it is drawn, its text cut at its foot.
pdf::PdfPanelStylePtr CreateNativeTextBoxPanelStyle(const word::WordTextBox& box);

// Centre stays centre, right and outside go right, everything else left.
pdf::PdfAlign MapNativeTextBoxBoxAlign(word::WordTextBoxHorizontalAlignment alignment);

}  // namespace marlune::convert
