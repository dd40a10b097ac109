#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marlune::core::text {

// One language's Liang hyphenation patterns, generated at build time from
// the pattern files of Debian's hyphen packages
// (tools/hyphenation/generate_liang_patterns.py). Pattern i has the letters
// [Starts[i], Starts[i + 1]) of Letters ("." marks a word edge) and the
// weights [Starts[i] + i, Starts[i + 1] + i + 1) of Weights, digits '0' to
// '9': one before each letter and one after the last. Patterns are sorted by
// their letters in UTF-16 code unit order.
struct LiangPatternSet {
  const char16_t* Letters;
  const char* Weights;
  const std::uint32_t* Starts;
  std::size_t Count;
  std::size_t LongestPattern;
  // The fewest letters a word keeps before and after a break.
  std::size_t LeftMin;
  std::size_t RightMin;

  std::u16string_view PatternLetters(std::size_t index) const noexcept {
    return {Letters + Starts[index], Starts[index + 1] - Starts[index]};
  }
  std::string_view PatternWeights(std::size_t index) const noexcept {
    return {Weights + Starts[index] + index, Starts[index + 1] - Starts[index] + 1};
  }
};

// English (United States), from hyphen-en-us.
extern const LiangPatternSet kEnglishUsLiangPatterns;
// German in the reformed spelling, from hyphen-de.
extern const LiangPatternSet kGermanLiangPatterns;

}  // namespace marlune::core::text
