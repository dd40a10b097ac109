#pragma once

#include <string>
#include <string_view>

namespace marlune::word::WordPaperText {

// Turns each ZERO WIDTH NON-JOINER that stands at an identifier boundary
// (lower→upper, upper→upper+lower, letter→digit, digit→letter; ASCII only)
// into a ZERO WIDTH SPACE, so that layout may break there. Text without a
// joiner comes back unchanged.
std::u16string NormalizeIdentifierBreaksForLayout(std::u16string_view text);

// Whether the text holds a ZERO WIDTH NON-JOINER, the only character that
// NormalizeIdentifierBreaksForLayout may change: text without one can be
// laid out as it stands, without a copy.
bool HoldsIdentifierBreakCandidates(std::u16string_view text) noexcept;

}  // namespace marlune::word::WordPaperText
