#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlune::core::text {

// WordprocessingML integers: a signed decimal with white space around it and
// at most one leading sign, nothing else. None when the text does not parse
// or lies outside the 64-bit range.
std::optional<std::int64_t> ParseInt64(std::string_view text) noexcept;

// The same form read as a 32-bit integer where a bad value is an error:
// FormatError when the text is no integer, OverflowError when it lies outside
// the 32-bit range.
std::int32_t ParseInt32(std::string_view text);

}  // namespace marlune::core::text
