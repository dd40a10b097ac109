#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace marlune::charts {

// The longest number format code a chart keeps, after trimming.
inline constexpr std::size_t kMaximumNumberFormatLength = 1024;

// A text setting that is absent, empty or white space is kept as none.
std::optional<std::u16string> NormalizeTextSetting(const std::optional<std::u16string>& text);

// A number format trimmed; absent, blank or longer than the limit gives none.
std::optional<std::u16string> NormalizeNumberFormat(const std::optional<std::u16string>& format);

}  // namespace marlune::charts
