#pragma once

#include <string>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class WordPdfExportOptions;

inline constexpr const char* kNativeParagraphFrameCode = "native-paragraph-frame-flattened";

// Paragraph frames (w:framePr) place a paragraph freely on the page; the
// PDF lays the paragraph out in the flow and says so once per paragraph.

// The paragraph, a style of its chain or the document defaults set a frame.
bool HasNativeParagraphFrame(const word::WordParagraph& paragraph);
// Records the flattened frame once per paragraph element; nothing without
// options or frame.
void RecordNativeParagraphFrameDiagnostics(const word::WordParagraph& paragraph,
                                           WordPdfExportOptions* options, const std::string& source);

}  // namespace marlune::convert
