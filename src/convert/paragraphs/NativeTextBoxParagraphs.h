#pragma once

#include <optional>
#include <string>
#include <vector>

#include "word/drawings/WordTextBox.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

// The first text box of the paragraph's visible runs, or none.
std::optional<word::WordTextBox> FindNativeParagraphTextBox(const word::WordParagraph& paragraph);

// The box's own paragraphs in document order (not those of boxes nested
// inside), each over its first own run.
std::vector<word::WordParagraph> GetNativeTextBoxParagraphs(const word::WordTextBox& box);

// Whether any of the paragraphs shows text.
bool HasNativeRenderableTextBoxText(const std::vector<word::WordParagraph>& paragraphs);

// The box's paragraph texts, each without trailing line breaks, joined with
// line feeds; none without a box, without content or for blank text.
std::optional<std::u16string> GetNativeTextBoxPlainText(const std::optional<word::WordTextBox>& box);

}  // namespace marlune::convert
