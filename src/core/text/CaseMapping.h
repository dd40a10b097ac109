#pragma once

#include <string>
#include <string_view>

namespace marlune::core::text {

// Invariant simple case mapping, one code point at a time (never the full
// mapping, never a locale): the length in UTF-16 units is kept.
std::u16string ToUpperInvariant(std::u16string_view text);
std::u16string ToLowerInvariant(std::u16string_view text);

}  // namespace marlune::core::text
