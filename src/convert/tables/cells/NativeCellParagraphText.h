#pragma once

#include <string>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The plain text a cell paragraph shows, for decisions over a cell's
// paragraphs: its equations' text when it holds any; the hyperlink's text
// when the facade stands for a visible hyperlink; else the visible runs'
// texts joined (the paragraph's own text when it has no runs). With
// applyCapitals, text under all caps or small caps is upper-cased.
std::u16string GetNativeCellParagraphText(const word::WordParagraph& paragraph, bool applyCapitals);
// As above over runs already collected for the paragraph (GetNativeRuns
// without projecting content controls).
std::u16string GetNativeCellParagraphText(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs, bool applyCapitals);

}  // namespace marlune::convert
