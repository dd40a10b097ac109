#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::report {

// One field token "[name]" of a text: 1 to 128 UTF-16 units between the
// brackets, none of them "[", "]", CR or LF.
struct AlanBelirteci {
  std::size_t Bas;    // UTF-16 offset of "["
  std::size_t Son;    // UTF-16 offset just after "]"
  std::u16string Ad;  // the text between the brackets, white space trimmed
};

// The tokens of a text, left to right and without overlap; in "[a[b]" only
// "[b]" is one.
std::vector<AlanBelirteci> AlanBelirtecleri(std::u16string_view metin);

}  // namespace marlune::report
