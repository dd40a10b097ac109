#pragma once

#include <cstdint>

namespace marlune::core::drawing {

// How a radial gradient continues beyond its end circle.
enum class OfficeGradientSpreadMode : std::int32_t { Pad = 0, Repeat = 1, Reflect = 2 };

}  // namespace marlune::core::drawing
