#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class WordPdfExportOptions;

// Plain text controls keep their text, picture controls their picture; the
// other kinds (check boxes, lists, dates, galleries, repeating sections)
// need a stage of their own.
bool IsNativeUnsupportedContentControl(pugi::xml_node sdt);

// The run (or any element) holds a SmartArt diagram.
bool HoldsNativeSmartArt(pugi::xml_node run);

// Records what a body paragraph holds that the PDF leaves out: pictures,
// SmartArt, equations and content controls other than plain text ones (and
// repeating sections with items and their inner controls, when the caller
// renders repeating sections), one warning each, under the given source.
// Nothing without options.
void RecordNativeBodyParagraphDiagnostics(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs,
                                          WordPdfExportOptions* options, const std::string& source,
                                          bool repeatingSectionsRendered);

}  // namespace marlune::convert
