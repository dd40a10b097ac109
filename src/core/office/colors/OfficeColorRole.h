#pragma once

#include <cstdint>

namespace marlune::core {

// The theme slot a role colour stands for; None marks a literal colour.
enum class OfficeColorRole : std::int32_t {
  None = 0,
  Accent1 = 1,
  Accent2 = 2,
  Accent3 = 3,
  Accent4 = 4,
  Accent5 = 5,
  Accent6 = 6,
  Text = 7,
  TextMuted = 8,
  Background = 9,
  Success = 10,
  Warning = 11,
  Danger = 12,
};

}  // namespace marlune::core
