#pragma once

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// N for a paragraph whose own w:pStyle is "Heading1" to "Heading9", else 0.
int GetNativeTableOfContentsHeadingLevel(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
