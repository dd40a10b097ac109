#pragma once

#include <string_view>

namespace marlune::report {

// The WordprocessingML main namespace; elements of the merge are matched and
// created in it whatever prefix a part binds to it.
inline constexpr std::string_view kWordAdAlani =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

}  // namespace marlune::report
