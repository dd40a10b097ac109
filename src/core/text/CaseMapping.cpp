#include "core/text/CaseMapping.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "core/text/CodePoints.h"

namespace marlune::core::text {
namespace {

template <typename Map>
std::u16string MapEachCodePoint(std::u16string_view text, Map map) {
  std::u16string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](UChar32 c) {
    const UChar32 mapped = map(c);
    // Simple mappings never move a code point between the planes, except a
    // handful of cases; keep the original then so indices stay valid.
    const UChar32 kept = (U16_LENGTH(mapped) == U16_LENGTH(c)) ? mapped : c;
    if (U16_LENGTH(kept) == 1) {
      out.push_back(static_cast<char16_t>(kept));
    } else {
      out.push_back(static_cast<char16_t>(U16_LEAD(kept)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(kept)));
    }
  });
  return out;
}

}  // namespace

std::u16string ToUpperInvariant(std::u16string_view text) {
  return MapEachCodePoint(text, [](UChar32 c) { return u_toupper(c); });
}

std::u16string ToLowerInvariant(std::u16string_view text) {
  return MapEachCodePoint(text, [](UChar32 c) { return u_tolower(c); });
}

}  // namespace marlune::core::text
