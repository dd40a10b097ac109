#pragma once

#include <optional>
#include <string_view>

namespace marlune::word {

// The built-in paragraph styles: 0 Normal, 1 to 9 Heading1 to Heading9,
// 10 ListParagraph, 11 Custom (any other id), 12 Title, 13 Subtitle.
using WordParagraphStyles = int;

namespace WordParagraphStyle {
// ArgumentOutOfRangeError ("style") outside 0 to 13.
std::string_view ToStringStyle(WordParagraphStyles style);
// Exact, case-sensitive; none and unknown ids give 11.
WordParagraphStyles GetStyle(std::optional<std::string_view> styleId) noexcept;
}  // namespace WordParagraphStyle

}  // namespace marlune::word
