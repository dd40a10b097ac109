#pragma once

#include <cstdint>

namespace marlune::core::text {

enum class OfficeTextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2, Justify = 3 };

// Where a text block sits in its frame's height.
enum class OfficeTextVerticalAlignment : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

}  // namespace marlune::core::text
