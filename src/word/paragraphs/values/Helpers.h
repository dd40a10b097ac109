#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlune::word::Helpers {

// A colour literal as the setters write it: every "#" removed, "auto" in any
// case becomes "auto", anything else is upper-cased (ASCII, invariant).
std::optional<std::string> NormalizeOpenXmlColor(std::optional<std::string_view> text);

}  // namespace marlune::word::Helpers
