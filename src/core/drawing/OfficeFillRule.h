#pragma once

#include <cstdint>

namespace marlune::core::drawing {

// How a path decides inside and outside; painters emit the matching fill and
// clipping operators.
enum class OfficeFillRule : std::int32_t { EvenOdd = 0, NonZero = 1 };

}  // namespace marlune::core::drawing
