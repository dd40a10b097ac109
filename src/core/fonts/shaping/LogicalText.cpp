/*
 * Turns Arabic presentation forms back into plain letters with ICU and encodes scalars as UTF-16.
 */
#include "core/fonts/shaping/LogicalText.h"

#include <unicode/ushape.h>

#include <algorithm>

namespace marlune::core::fonts {

namespace {

bool IsArabicPresentationForm(char16_t unit) {
  return (unit >= 0xFB50 && unit <= 0xFDFF) || (unit >= 0xFE70 && unit <= 0xFEFF);
}

}  // namespace

bool IsLogicalText(std::u16string_view text) noexcept {
  return std::none_of(text.begin(), text.end(), IsArabicPresentationForm);
}

std::u16string ToLogicalText(std::u16string_view text) {
  // Text without presentation forms, the empty text included, never reaches ICU and stays exactly
  // as it was.
  if (IsLogicalText(text)) return std::u16string(text);
  // Unshaping can only grow a text (lam-alef ligatures become two letters).
  std::u16string out(text.size() * 2 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t length =
      u_shapeArabic(reinterpret_cast<const UChar*>(text.data()), static_cast<std::int32_t>(text.size()),
                    reinterpret_cast<UChar*>(out.data()), static_cast<std::int32_t>(out.size()),
                    U_SHAPE_LETTERS_UNSHAPE | U_SHAPE_LENGTH_GROW_SHRINK, &status);
  // On an ICU error the input is handed back with its presentation forms still in it.
  if (U_FAILURE(status)) return std::u16string(text);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::u16string ScalarToUtf16(char32_t scalar) {
  if (scalar < 0x10000) return std::u16string(1, static_cast<char16_t>(scalar));
  // U+1F600 gives v = 0xF600, whose top bits 0x3D and low ten bits 0x200 become D83D DE00.
  const char32_t v = scalar - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

}  // namespace marlune::core::fonts
