#pragma once

#include <string_view>

namespace marlune::core::text {

// A lenient check of URI references as links and catalog settings carry
// them. Absolute: a scheme (a letter, then letters, digits, "+", "-" or "."),
// ":" and a non-empty rest; with "//" after the colon the authority must not
// be empty. Relative: no scheme-like prefix that fails the absolute rule, no
// back slash. White space inside is allowed (the writer percent-encodes it).
// Control characters are the callers' own check.
bool IsAbsoluteUri(std::u16string_view text) noexcept;
bool IsUriReference(std::u16string_view text) noexcept;

}  // namespace marlune::core::text
