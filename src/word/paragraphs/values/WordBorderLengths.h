#pragma once

#include <cstdint>
#include <optional>

#include "core/office/OfficeLength.h"

namespace marlune::word::WordBorderLengths {

// w:sz in eighths of a point.
std::optional<core::OfficeLength> FromSize(std::optional<std::uint32_t> size);
// w:space in points.
std::optional<core::OfficeLength> FromSpace(std::optional<std::uint32_t> space);
// EMU × unitsPerPoint ÷ 12,700, exact, halves away from zero. A negative
// length is an ArgumentOutOfRangeError ("value"), a result beyond 32 bits an
// OverflowError.
std::optional<std::uint32_t> ToNative(std::optional<core::OfficeLength> length, std::uint32_t unitsPerPoint);

}  // namespace marlune::word::WordBorderLengths
