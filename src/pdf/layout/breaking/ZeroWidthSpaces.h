#pragma once

#include <string>
#include <string_view>

namespace marlune::pdf {

// The text without zero-width spaces (U+200B): the text itself when it holds
// none, which is nearly always, else a copy kept in storage.
inline std::u16string_view WithoutZeroWidthSpaces(std::u16string_view text, std::u16string& storage) {
  if (text.find(u'\u200B') == std::u16string_view::npos) return text;
  storage.clear();
  storage.reserve(text.size());
  for (const char16_t c : text)
    if (c != u'\u200B') storage.push_back(c);
  return storage;
}

}  // namespace marlune::pdf
