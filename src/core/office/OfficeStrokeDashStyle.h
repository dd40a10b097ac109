#pragma once

#include <cstdint>

namespace marlune::core {

// The preset dash styles of a stroke.
enum class OfficeStrokeDashStyle : std::int32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

}  // namespace marlune::core
