#pragma once

#include <string>

#include "pdf/model/images/PdfImageStyle.h"

namespace marlune::word {
class WordImage;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The PDF picture style of a Word picture: shrunk to fit the space the
// layout offers and filling its box, with the picture's crop (each edge
// rounded to 5 decimals), its rotation turned the PDF way, its flips and
// its alternative text. A crop with outsets or without a visible rest is
// left out, with "native-image-crop-approximated" at location when options
// are given. Without a picture, the plain style.
pdf::PdfImageStylePtr CreateNativeImageStyle(const word::WordImage* picture, WordPdfExportOptions* options,
                                             const std::string& location);

}  // namespace marlune::convert
