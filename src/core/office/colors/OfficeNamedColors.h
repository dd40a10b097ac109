#pragma once

#include <optional>
#include <string_view>

#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

// The CSS Color Module Level 4 named colours (opaque) and Transparent (all
// zero), looked up in a table that is built once and never changes. The name
// must already be lower-case ASCII.
std::optional<OfficeColor> FindNamedColor(std::string_view lowerCaseName);

}  // namespace marlune::core
