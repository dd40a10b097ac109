#pragma once

#include <string>
#include <string_view>

namespace marlune::core::text {

// Windows-1254 (Turkish), the code page of the host boundary. Both directions
// work from immutable tables built once, so they are safe from any thread.
std::u16string DecodeWindows1254(std::string_view bytes);

// A character the code page lacks is written as the base letter of its
// canonical decomposition when the code page has that letter (Ā as A),
// otherwise as "?"; a surrogate pair counts as one character.
std::string EncodeWindows1254(std::u16string_view text);

}  // namespace marlune::core::text
