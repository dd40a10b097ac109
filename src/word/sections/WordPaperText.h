#pragma once

#include <string>
#include <string_view>

namespace marlune::word::WordPaperText {

// Turns each ZERO WIDTH NON-JOINER that stands at an identifier boundary
// (lower→upper, upper→upper+lower, letter→digit, digit→letter; ASCII only)
// into a ZERO WIDTH SPACE, so that layout may break there. Text without a
// joiner comes back unchanged.
std::u16string NormalizeIdentifierBreaksForLayout(std::u16string_view text);

}  // namespace marlune::word::WordPaperText
