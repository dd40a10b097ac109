#pragma once

#include <string_view>

namespace marlune::core::text {

// True when UTF-8 text is empty or holds only Unicode White_Space, the
// blank test of names, codes and messages kept in UTF-8.
bool IsBlankUtf8(std::string_view text);

}  // namespace marlune::core::text
