#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlune::core::text {

// The one conversion between UTF-8 (XML, JSON, names) and UTF-16 (document
// and display text). Ill-formed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Strict decoding: none when the bytes are not well-formed UTF-8.
std::optional<std::u16string> TryDecodeUtf8Strict(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

}  // namespace marlune::core::text
