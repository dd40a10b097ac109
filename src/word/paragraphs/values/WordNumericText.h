#pragma once

#include <string_view>

namespace marlune::word::WordNumericText {

// Whether a cell text reads as a number: trimmed of white space, then of "%"
// at both ends, it must be a decimal number with an optional leading or
// trailing sign, group separators "," and one decimal point ".". Parsing is
// invariant, whatever the host's locale.
bool IsNumber(std::u16string_view text);

}  // namespace marlune::word::WordNumericText
