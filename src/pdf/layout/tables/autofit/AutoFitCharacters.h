/*
 * Classifies single UTF-16 units and offers small scans over text views built on such tests. ASCII
 * is mostly decided by plain range comparisons, and other units go to the Unicode category tables
 * of ICU or to the core white space test. The scans copy no text: what they return or pass on are
 * views that live only as long as the caller's text.
 */
#pragma once

#include <unicode/uchar.h>

#include <cstddef>
#include <string_view>

#include "core/text/WhiteSpace.h"

namespace marlune::pdf::autofit {

// Character tests of the automatic column widths, on single UTF-16 units: a
// surrogate unit is neither letter, digit nor white space.

inline bool IsSurrogate(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDFFF;
}
inline int Category(char16_t c) noexcept {
  // Half of a surrogate pair has no meaning alone, so it gets a category that no test below
  // accepts.
  return IsSurrogate(c) ? static_cast<int>(U_UNASSIGNED)
                        : static_cast<int>(u_charType(static_cast<UChar32>(c)));
}
inline bool IsLetter(char16_t c) noexcept {
  if (c < 0x80) return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  const int category = Category(c);
  return category == U_UPPERCASE_LETTER || category == U_LOWERCASE_LETTER || category == U_TITLECASE_LETTER ||
         category == U_MODIFIER_LETTER || category == U_OTHER_LETTER;
}
inline bool IsUpper(char16_t c) noexcept {
  return c < 0x80 ? c >= u'A' && c <= u'Z' : Category(c) == U_UPPERCASE_LETTER;
}
inline bool IsLower(char16_t c) noexcept {
  return c < 0x80 ? c >= u'a' && c <= u'z' : Category(c) == U_LOWERCASE_LETTER;
}
inline bool IsDigit(char16_t c) noexcept {
  return c < 0x80 ? c >= u'0' && c <= u'9' : Category(c) == U_DECIMAL_DIGIT_NUMBER;
}
inline bool IsWhiteSpace(char16_t c) noexcept {
  if (c < 0x80) return c == u' ' || (c >= u'\t' && c <= u'\r');
  return !IsSurrogate(c) && core::text::IsWhiteSpace(c);
}
inline bool IsHexDigit(char16_t c) noexcept {
  // ASCII only, unlike IsDigit, which also accepts decimal digits of other scripts.
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
inline bool IsSlash(char16_t c) noexcept {
  return c == u'/' || c == u'\\';
}

// Text of nothing but white space gives an empty view, as the second loop stops at start.
inline std::u16string_view Trim(std::u16string_view text) noexcept {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && IsWhiteSpace(text[start])) ++start;
  while (end > start && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(start, end - start);
}

template <typename Predicate>
bool Any(std::u16string_view text, Predicate predicate) noexcept {
  for (const char16_t c : text) {
    if (predicate(c)) return true;
  }
  return false;
}
// Empty text answers true, so callers that need at least one character must test for it
// themselves; Any answers false there.
template <typename Predicate>
bool All(std::u16string_view text, Predicate predicate) noexcept {
  for (const char16_t c : text) {
    if (!predicate(c)) return false;
  }
  return true;
}
inline std::size_t Count(std::u16string_view text, char16_t character) noexcept {
  std::size_t count = 0;
  for (const char16_t c : text) count += c == character ? 1 : 0;
  return count;
}

// Calls visit(part) for each non-empty part of the text between separators,
// as views into the text, until visit answers false; false then.
template <typename IsSeparator, typename Visit>
bool ForEachNonEmptyPart(std::u16string_view text, IsSeparator isSeparator, Visit visit) {
  std::size_t start = 0;
  // Runs one step past the last unit so the final part is flushed without a separator after it.
  // For "a//b" split at slashes, the visits are "a" and "b"; the empty part between the slashes
  // fails i > start.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isSeparator(text[i])) continue;
    if (i > start && !visit(text.substr(start, i - start))) return false;
    start = i + 1;
  }
  return true;
}

inline bool IsSeparatorOf(std::u16string_view set, char16_t c) noexcept {
  return set.find(c) != std::u16string_view::npos;
}

}  // namespace marlune::pdf::autofit
