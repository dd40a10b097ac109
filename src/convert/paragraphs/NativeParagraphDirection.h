#pragma once

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// Whether the paragraph runs right to left: its own w:bidi, else the one its
// style chain gives, else the document defaults' (off without any).
bool IsNativeParagraphRightToLeft(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
