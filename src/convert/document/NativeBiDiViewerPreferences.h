#pragma once

#include <pugixml.hpp>

namespace marlune::word {
class WordDocument;
class WordHeaderFooter;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfCreateOptions;
}

namespace marlune::convert {

// A body element of any section, or an element of any of its six inherited
// headers and footers, is a right-to-left paragraph or a table holding one.
bool HasNativeBiDiParagraph(word::WordDocument& document);
bool HasNativeBiDiParagraph(const word::WordHeaderFooter* story);
// A w:p whose own w:pPr turns w:bidi on, or a w:tbl with such a paragraph
// in a cell at any depth.
bool HasNativeBiDiParagraph(pugi::xml_node element);

// With a right-to-left paragraph in the document, the viewer reads right to
// left unless a direction is set already.
void ApplyNativeBiDiViewerPreferences(word::WordDocument& document, pdf::PdfCreateOptions& options);

}  // namespace marlune::convert
