#pragma once

#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

class NativeFontMap;
class NativeRunStyleCache;
struct NativeInlineListMarker;
class NativeInlineControlProjection;

// Fills the PDF paragraph with the visible content of a Word paragraph:
// a paragraph with equations as its pieces in reading order
// (AddNativeEquationContent), else run by run when asked or when a run has
// note content (HasNativeNoteContent): hidden runs add nothing, a picture
// drawn in line is an inline run where it stands, other pictures add
// nothing, and what the paragraph's text holds beyond the runs follows them
// (GetNativeSupplementalTextAfterRuns); else its
// text as one piece in the paragraph's own formatting, after the inline list
// marker when one is given. Tabs count across runs against the paragraph's
// renderable tab stops (GetNativeRenderableTabStops). An empty line is one
// "\n" run at the paragraph's font size. The control projection, when
// given, is offered every run first. With equationsInRuns the runs already
// hold the paragraph's equations as text (a piece of a paragraph cut around
// its objects), so they are written as runs; a caller that knows the
// paragraph holds no equations may pass it too and spares the look-up.
// The items of the repeating sections given (a cell's: the body writes its
// items as paragraphs below) follow the content, each on a line of its own,
// in the paragraph's own formatting.
void AddNativeParagraphContent(
    pdf::PdfParagraph& target, const word::WordParagraph& paragraph,
    const std::vector<word::WordParagraph>& runs, const std::vector<word::WordTabStop>& tabStops,
    bool projectRuns, std::u16string_view paragraphText, const NativeDocumentDefaults& defaults,
    const NativeFontMap* fontMap, bool emptyLine, NativeRunStyleCache* styles = nullptr,
    const NativeInlineListMarker* listMarker = nullptr, const NativeInlineImages* inlineImages = nullptr,
    NativeInlineControlProjection* controls = nullptr, bool equationsInRuns = false,
    const std::vector<pugi::xml_node>* repeatingSections = nullptr);

}  // namespace marlune::convert
