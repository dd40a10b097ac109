#pragma once

#include <string>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class WordPdfExportOptions;

// Records what a body paragraph holds that the PDF leaves out: pictures,
// SmartArt, equations and content controls other than plain text ones, one
// warning each, under the given source. Nothing without options.
void RecordNativeBodyParagraphDiagnostics(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs,
                                          WordPdfExportOptions* options, const std::string& source);

}  // namespace marlune::convert
