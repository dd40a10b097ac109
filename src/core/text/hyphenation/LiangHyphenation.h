#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/text/hyphenation/LiangPatterns.h"

namespace marlune::core::text {

// The built-in patterns of a language tag ("en-US", "de-AT"), by its primary
// language subtag ignoring case: every "en" tag takes the United States
// patterns, every "de" tag the German ones; none for other languages.
const LiangPatternSet* FindLiangPatterns(std::u16string_view languageTag) noexcept;

// The hyphenation points of a text: each position p breaks before the UTF-16
// unit at p. Every maximal run of letters is a word, hyphenated by Liang's
// method with the patterns (letters compared by their simple lower case),
// and keeps the set's minimum number of letters on each side of a break.
std::vector<std::size_t> FindLiangHyphenationPoints(const LiangPatternSet& patterns,
                                                    std::u16string_view text);

}  // namespace marlune::core::text
