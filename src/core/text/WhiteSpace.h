#pragma once

#include <string>
#include <string_view>

namespace marlune::core::text {

// Unicode White_Space.
bool IsWhiteSpace(char32_t c) noexcept;

// Removes white space at both ends.
std::u16string_view Trim(std::u16string_view text) noexcept;
// Removes every white-space character.
std::u16string RemoveWhiteSpace(std::u16string_view text);
bool IsBlank(std::u16string_view text) noexcept;

// Removes ASCII white space (space, tab, line feed, vertical tab, form feed,
// carriage return) at both ends, as markup number and colour texts allow.
std::string_view TrimAsciiWhiteSpace(std::string_view text) noexcept;

}  // namespace marlune::core::text
