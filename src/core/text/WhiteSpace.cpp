#include "core/text/WhiteSpace.h"

#include <unicode/uchar.h>

namespace marlune::core::text {

// Every White_Space character lies in the Basic Multilingual Plane, so a
// UTF-16 unit is tested on its own (a surrogate is never white space).
bool IsWhiteSpace(char32_t c) noexcept {
  // In ASCII the property holds for tab to carriage return and the space.
  if (c < 0x80) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

std::u16string_view Trim(std::u16string_view text) noexcept {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::u16string RemoveWhiteSpace(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (!IsWhiteSpace(c)) out.push_back(c);
  }
  return out;
}

bool IsBlank(std::u16string_view text) noexcept {
  return Trim(text).empty();
}

std::string_view TrimAsciiWhiteSpace(std::string_view text) noexcept {
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace marlune::core::text
