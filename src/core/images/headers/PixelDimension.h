#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/math/Rounding.h"

namespace marlune::core::images {

// A length in pixels: finite and positive, rounded half to even, at most
// the largest 32-bit value, at least 1.
inline std::optional<std::int32_t> PixelDimension(double value) {
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  const double rounded = math::RoundHalfToEven(value);
  if (rounded > 2'147'483'647.0) return std::nullopt;
  return rounded < 1 ? 1 : static_cast<std::int32_t>(rounded);
}

}  // namespace marlune::core::images
