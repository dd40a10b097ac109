#include "core/text/UriReference.h"

namespace marlune::core::text {

namespace {

bool IsAlpha(char16_t c) noexcept {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsSchemeChar(char16_t c) noexcept {
  return IsAlpha(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// The length of a scheme ending in ':' at the start, or 0.
std::size_t SchemeLength(std::u16string_view text) noexcept {
  if (text.empty() || !IsAlpha(text[0])) return 0;
  std::size_t i = 1;
  while (i < text.size() && IsSchemeChar(text[i])) ++i;
  return i < text.size() && text[i] == u':' ? i : 0;
}

}  // namespace

bool IsAbsoluteUri(std::u16string_view text) noexcept {
  const std::size_t scheme = SchemeLength(text);
  // A one-letter scheme is a drive letter ("C:"), not a URI.
  if (scheme < 2) return false;
  const std::u16string_view rest = text.substr(scheme + 1);
  if (rest.empty() || rest.find(u'\\') != std::u16string_view::npos) return false;
  if (rest.starts_with(u"//")) {
    const std::u16string_view authority = rest.substr(2, rest.find_first_of(u"/?#", 2) - 2);
    return !authority.empty();
  }
  return true;
}

bool IsUriReference(std::u16string_view text) noexcept {
  if (text.empty()) return false;
  if (SchemeLength(text) != 0) return IsAbsoluteUri(text);
  return text.find(u'\\') == std::u16string_view::npos;
}

}  // namespace marlune::core::text
