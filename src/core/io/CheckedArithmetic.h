#pragma once

#include <cstdint>

#include "core/Errors.h"

namespace marlune::core {

// Byte counts and stream positions are added with an overflow check: a
// wrapped total would let a read slip past its budget or bounds.
inline std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    throw OverflowError("Arithmetic operation resulted in an overflow.");
  return sum;
}

}  // namespace marlune::core
