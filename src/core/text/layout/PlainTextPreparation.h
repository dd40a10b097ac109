#pragma once

#include <string>
#include <string_view>

namespace marlune::core::text {

// Plain drawing text as the layout reads it: limited to 100,000 units,
// tabs expanded to columns of four, limited again. truncated tells whether
// a limit cut it.
std::u16string PreparePlainText(std::u16string_view text, bool& truncated);

}  // namespace marlune::core::text
