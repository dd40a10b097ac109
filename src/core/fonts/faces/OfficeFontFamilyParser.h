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
  // The name in double quotes, backslashes doubled and quotes escaped.
  static std::u16string Quote(std::u16string_view name);
  // The name as it stands when it parses back to itself alone, else quoted.
  static std::u16string SerializeLiteral(std::u16string_view name);
};

}  // namespace marlune::core::fonts
