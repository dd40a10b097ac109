#pragma once

#include <vector>

#include "convert/pictures/NativeParagraphPictures.h"
#include "pdf/model/PdfTableCell.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

class WordPdfExportOptions;

// What a cell shows besides its text: the pictures stacked below it, and
// the pictures of paragraphs holding an equation, which stay in their text
// line (by source element, for the cell text).
struct NativeTableCellEmbeddedContent {
  std::vector<pdf::PdfTableCellImagePtr> Images;
  NativeInlineImages InlineImages;
};

// Walks the cell's paragraphs (nested tables' included) once. More
// pictures in one paragraph than the options' limit is an InvalidDataError;
// a picture that cannot be prepared is left out with its warning.
NativeTableCellEmbeddedContent CreateNativeTableCellEmbeddedContent(const word::WordTableCell& cell,
                                                                    WordPdfExportOptions* options);

}  // namespace marlune::convert
