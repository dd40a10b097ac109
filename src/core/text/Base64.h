#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlune::core::text {

// Standard base64 with padding (RFC 4648).
std::string EncodeBase64(std::string_view bytes);

// Strict decoding of text that holds no white space: the length must be a
// multiple of four and "=" may only close the text (at most two). None when
// the text is not valid base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace marlune::core::text
