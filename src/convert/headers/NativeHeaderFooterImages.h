#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pdf/model/running/PdfHeaderFooterImage.h"

namespace marlune::word {
class WordHeaderFooter;
}

namespace marlune::convert {

class WordPdfExportOptions;

using NativeHeaderFooterImages = std::vector<std::shared_ptr<const pdf::PdfHeaderFooterImage>>;

// The pictures of a story's paragraphs and table cells, at their displayed
// size (144 pt for a side the picture does not give), each in the zone of
// its paragraph's alignment, or inside a row of several cells the zone of
// its cell (first left, last right, others centre). A picture that cannot
// be prepared is left out with "NativeHeaderFooterImageUnsupported" at
// label; more pictures in one paragraph than the export options allow end
// the conversion. None for a null story.
NativeHeaderFooterImages GetNativeHeaderFooterImages(const word::WordHeaderFooter* story,
                                                     WordPdfExportOptions* options, const std::string& label);

}  // namespace marlune::convert
