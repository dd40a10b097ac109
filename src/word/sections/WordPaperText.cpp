/*
 * Finds the joiners in a text that stand between the parts of an identifier and swaps them one for
 * one, so length and character positions stay the same.
 */
#include "word/sections/WordPaperText.h"

namespace marlune::word::WordPaperText {
namespace {

bool Lower(char16_t c) {
  return c >= u'a' && c <= u'z';
}
bool Upper(char16_t c) {
  return c >= u'A' && c <= u'Z';
}
bool Letter(char16_t c) {
  return Lower(c) || Upper(c);
}
bool Digit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

bool HoldsIdentifierBreakCandidates(std::u16string_view text) noexcept {
  return text.find(u'\u200C') != std::u16string_view::npos;
}

// Neighbours are read from text and not from out, so one replacement cannot affect the next test.
std::u16string NormalizeIdentifierBreaksForLayout(std::u16string_view text) {
  std::u16string out(text);
  if (!HoldsIdentifierBreakCandidates(text)) return out;
  // The first and last characters are left out, as a boundary needs a neighbour on both sides.
  // Writing the bound as i + 1 also keeps an empty text from wrapping below zero.
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != u'\u200C') continue;
    const char16_t before = text[i - 1];
    const char16_t after = text[i + 1];
    // At the end of the text the null character stands in; it is not a lowercase letter, so L,
    // joiner, P is a boundary before "arser" but not at the end.
    const char16_t afterNext = i + 2 < text.size() ? text[i + 2] : u'\0';
    const bool boundary = (Lower(before) && Upper(after)) ||
                          (Upper(before) && Upper(after) && Lower(afterNext)) ||
                          (Letter(before) && Digit(after)) || (Digit(before) && Letter(after));
    if (boundary) out[i] = u'\u200B';
  }
  return out;
}

}  // namespace marlune::word::WordPaperText
