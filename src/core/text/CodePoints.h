#pragma once

#include <unicode/utf16.h>

#include <cstdint>
#include <string_view>

namespace marlune::core::text {

// Calls visit(code point) for each code point of UTF-16 text; a lone
// surrogate is passed as it stands.
template <typename Visit>
void ForEachCodePoint(std::u16string_view text, Visit visit) {
  const auto* s = reinterpret_cast<const UChar*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U16_NEXT(s, i, length, c);
    visit(c);
  }
}

}  // namespace marlune::core::text
