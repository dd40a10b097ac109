#pragma once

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

// Appends a paragraph that holds equations as its pieces in reading order:
// text in the formatting of its own run (or hyperlink), each equation as its
// linear text, a note reference as the note's marker and a break as a line
// break; comment references add nothing, and a picture only when it is
// among the inline pictures given, where it stands. Tabs take the
// renderable stops in turn. A math zone nested deeper than the model's
// limit fails the conversion.
void AddNativeEquationContent(pdf::PdfParagraph& target, const word::WordParagraph& paragraph,
                              const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                              const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                              NativeRunStyleCache* styles, const NativeInlineImages* inlineImages);

}  // namespace marlune::convert
