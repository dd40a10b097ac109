#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::fonts {

// CSS-like font family lists: names separated by commas (and optionally
// semicolons), bare or quoted, with backslash escapes.
class OfficeFontFamilyParser {
 public:
  // At most maxCount names of at most maxLength UTF-16 units each; repeats
  // (ignoring case) are dropped, the first written form kept. With
  // stopOnEmptyFirst an empty first name gives the empty list.
  static std::vector<std::u16string> Parse(std::u16string_view text, int maxCount, int maxLength,
                                           bool semicolonsSeparate, bool stopOnEmptyFirst);
};

}  // namespace marlune::core::fonts
