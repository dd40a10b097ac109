#pragma once

#include <string>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The text a heading is known by in destinations and contents entries: for
// a paragraph with equations its pieces with the equations' text; for a
// facade standing for a hyperlink the link's text; else the text of all
// its runs (a leading link's included) that carry no picture, or the
// paragraph's own text when it has no runs.
std::u16string GetNativeParagraphDisplayText(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
