#include "core/text/AsciiCase.h"

namespace marlune::core::text {

namespace {

char LowerAscii(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) noexcept {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view other) noexcept {
  return text.size() == other.size() && StartsWithIgnoringAsciiCase(text, other);
}

}  // namespace marlune::core::text
