#pragma once

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// Where the zone line of a paragraph that is no list item starts its text,
// points from the zone's start, between 0 and 14,400: its start indent plus
// its first-line indent (less a hanging indent), each the paragraph's own or
// else its style's. A right-to-left paragraph starts on the other side, so
// its line starts at 0.
double ResolveNativeHeaderFooterParagraphIndent(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
