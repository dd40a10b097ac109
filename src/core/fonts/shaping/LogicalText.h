#pragma once

#include <string>
#include <string_view>

namespace marlune::core::fonts {

// The text a glyph stands for, in logical form: Arabic presentation forms
// (U+FB50–U+FDFF, U+FE70–U+FEFF) become the letters they present, through
// the Unicode compatibility mappings; other text is returned unchanged.
std::u16string ToLogicalText(std::u16string_view text);
// Whether the text is its own logical text (holds no presentation forms).
bool IsLogicalText(std::u16string_view text) noexcept;

// A scalar as UTF-16 (one unit, or a surrogate pair above U+FFFF).
std::u16string ScalarToUtf16(char32_t scalar);

}  // namespace marlune::core::fonts
