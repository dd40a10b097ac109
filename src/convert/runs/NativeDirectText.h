#pragma once

#include <optional>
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

// The part of a paragraph's direct text that its runs do not show, for a
// text that holds more than they do: the text after the runs' own text
// (those of runs carrying a picture left out) when it starts with it, the
// whole text when they show none; none for an empty text, a text the runs
// show in full or one that does not start with what they show.
std::optional<std::u16string> GetNativeSupplementalTextAfterRuns(
    std::u16string_view text, const std::vector<word::WordParagraph>& runs);

// The run carries a break that ends a line rather than a page: a text
// wrapping break, one without a type, or a column break.
bool IsNativeTextWrappingBreak(const word::WordParagraph& run);

}  // namespace marlune::convert
