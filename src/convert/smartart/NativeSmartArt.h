#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

struct WordPdfExportOptions;

// The SmartArt drawings of a paragraph's runs, in document order: each
// diagram once (two runs showing one drawing give one), none from hidden
// runs. A diagram whose parts cannot be read is left out. With
// recordWarnings and options, each diagram records how faithful its drawing
// is ("native-smart-art-persisted-layout", "native-smart-art-layout-
// approximated"), or that it could not be drawn ("native-body-smart-art-
// unsupported", or the header/footer code with headerFooter), once per code,
// source and message.
std::vector<std::shared_ptr<const core::drawing::OfficeDrawing>> PrepareNativeRunSmartArt(
    const word::WordParagraph& paragraph, const std::vector<word::WordParagraph>& runs,
    WordPdfExportOptions* options, const std::string& source, bool headerFooter, bool recordWarnings);

}  // namespace marlune::convert
