#pragma once

#include <cstdint>

namespace marlune::core::text {

// The flow direction of shaped and drawn text.
enum class OfficeTextDirection : std::int32_t {
  Auto = 0,
  LeftToRight = 1,
  RightToLeft = 2,
  TopToBottom = 3,
};

}  // namespace marlune::core::text
