#pragma once

#include <cstdint>

#include "core/office/OfficeValueHash.h"

namespace marlune::core {

// The hash code of a member compared by identity: the object's address,
// folded to 32 bits (null hashes to 0).
inline std::int32_t HashIdentity(const void* object) noexcept {
  return HashInteger(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(object)));
}

}  // namespace marlune::core
