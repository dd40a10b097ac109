#pragma once

#include <string>

#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/headers/text/NativeHeaderFooterTextSources.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The styled pieces of a header or footer paragraph that holds text boxes:
// its own runs, and for each run's first text box that box's paragraphs
// (list items behind their marker pieces and apart by line feeds), boxes
// in boxes alike; text receives all the pieces' text. Boxes nested 16 deep
// are an InvalidDataError.
NativeHeaderFooterReplacements CreateNativeHeaderFooterTextBoxReplacements(
    const word::WordParagraph& paragraph, const NativeHeaderFooterTextSources& sources, std::u16string& text);

}  // namespace marlune::convert
