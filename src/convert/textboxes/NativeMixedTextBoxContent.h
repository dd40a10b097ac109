#pragma once

#include <vector>

#include "pdf/model/PdfPageSize.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

class WordPdfExportOptions;

// Whether a paragraph holding text boxes has content of its own beside
// them: a list marker that shows, text that shows, a reference to a note
// the document holds, or a shape group standing at its own place on a page
// of that size. Text boxes, pictures, shapes, charts and groups in the flow
// do not count.
bool HasNativeMixedTextBoxOwnContent(const word::WordParagraph& paragraph,
                                     const std::vector<word::WordParagraph>& runs,
                                     const pdf::PdfPageSize& page, const WordPdfExportOptions* options);

}  // namespace marlune::convert
