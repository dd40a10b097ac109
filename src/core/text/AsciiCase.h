#pragma once

#include <string_view>

namespace marlune::core::text {

// Comparisons that fold only the ASCII letters A to Z, the way markup
// keywords ("auto", "paragraph", font names) are matched; other bytes must
// be equal.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view other) noexcept;
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) noexcept;

}  // namespace marlune::core::text
