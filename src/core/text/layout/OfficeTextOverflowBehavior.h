#pragma once

#include <cstdint>

namespace marlune::core::text {

// What happens to text that does not fit: trimmed to end in "...", or cut
// without a mark.
enum class OfficeTextOverflowBehavior : std::int32_t { Ellipsis = 0, Clip = 1 };

}  // namespace marlune::core::text
