#pragma once

#include <string_view>

namespace marlune::convert {

// A VML on/off attribute: blank or absent means on; "f", "false" (in any
// letter case) and "0" mean off, after trimming; anything else means on.
bool IsNativeVmlSwitchEnabled(std::string_view value);

}  // namespace marlune::convert
