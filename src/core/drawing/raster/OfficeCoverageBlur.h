#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::core::drawing {

// A Gaussian blur of an 8-bit coverage plane: a separable kernel of radius
// ceiling(3σ) with integer weights summing to 65,536, so that the sums are
// exact and the result is the same on every machine. Outside the plane the
// coverage is 0.
class OfficeCoverageBlur {
 public:
  static void Blur(std::vector<std::uint8_t>& coverage, std::int32_t width, std::int32_t height, double sigma,
                   const CancellationToken* cancellation);
};

}  // namespace marlune::core::drawing
