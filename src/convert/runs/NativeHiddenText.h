#pragma once

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// Hidden text (w:vanish) of a run: its own run properties, else its
// character style, else the hidden default of the paragraph (the run itself
// when no paragraph is given).
bool IsNativeHiddenTextRun(const word::WordParagraph& run, const word::WordParagraph* paragraph = nullptr);

// The paragraph style chain's w:vanish, else that of w:rPrDefault; false
// when neither says anything.
bool GetNativeParagraphHiddenDefault(const word::WordParagraph& paragraph);

// Whether an empty paragraph still takes its line: not when its paragraph
// mark (w:pPr/w:rPr) is hidden, or when it says nothing and the paragraph's
// hidden default is on.
bool ShouldRenderNativeEmptyParagraphLineBox(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
