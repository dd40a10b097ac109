#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeRunStyleCache;

// Every "\r\n" becomes one space, then every other carriage return, line
// feed and tab too; nothing is trimmed.
std::u16string NormalizeNativeDirectText(std::u16string_view text);

// A run with visible text and no picture; the text comes from the
// paragraph's cache when one is given.
bool IsNativeRenderableTextRun(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                               NativeRunStyleCache* styles = nullptr);

// Whether a paragraph without content runs shows its own text: not when
// the text is empty, when it starts inside a field's instruction, when a
// complex field is inside, or when the paragraph is hidden.
bool ShouldRenderNativeDirectText(const word::WordParagraph& paragraph,
                                  const std::vector<word::WordParagraph>& contentRuns,
                                  std::u16string_view text);

}  // namespace marlune::convert
