/*
 * Blurs a coverage plane in place with two one-dimensional passes, first along the rows into a
 * temporary plane and then down its columns back into the caller's buffer. Both passes use the
 * same half kernel of integer weights, and each rounds its sums back to 8 bits.
 */
#include "core/drawing/raster/OfficeCoverageBlur.h"

#include <algorithm>
#include <cmath>

#include "core/math/Rounding.h"
#include "core/math/SaturatingConversion.h"

namespace marlune::core::drawing {
namespace {

constexpr std::int64_t kWeightTotal = 65'536;

// Weights for offsets 0 … radius. They are rounded to integers, so a last-bit
// difference of the runtime's exp cannot reach the result; the centre weight
// takes what rounding left over.
std::vector<std::int64_t> Kernel(double sigma, std::int32_t radius) {
  std::vector<double> exact(static_cast<std::size_t>(radius) + 1);
  double total = 0;
  for (std::int32_t i = 0; i <= radius; ++i) {
    exact[static_cast<std::size_t>(i)] = std::exp(-(static_cast<double>(i) * i) / (2 * sigma * sigma));
    // Offsets other than 0 occur on both sides of the centre, so they count twice.
    total += i == 0 ? exact[0] : 2 * exact[static_cast<std::size_t>(i)];
  }
  std::vector<std::int64_t> weights(exact.size());
  std::int64_t sum = 0;
  // Runs from radius down to 1 and leaves out the centre. For sigma 1 and radius 3 the weights are
  // 15862, 3539 and 291, their doubled sum is 39384, and the centre gets 65536 - 39384 = 26152.
  for (std::size_t i = exact.size(); i-- > 1;) {
    weights[i] = static_cast<std::int64_t>(math::RoundHalfToEven(exact[i] / total * kWeightTotal));
    sum += 2 * weights[i];
  }
  weights[0] = kWeightTotal - sum;
  return weights;
}

// Adding half the divisor rounds to nearest. Full coverage under the whole kernel gives exactly
// 255 again.
std::uint8_t Normalised(std::int64_t sum) {
  return static_cast<std::uint8_t>(std::min<std::int64_t>(255, (sum + kWeightTotal / 2) / kWeightTotal));
}

}  // namespace

void OfficeCoverageBlur::Blur(std::vector<std::uint8_t>& coverage, std::int32_t width, std::int32_t height,
                              double sigma, const CancellationToken* cancellation) {
  // Written as a negation so that a NaN sigma also leaves the plane untouched.
  if (width <= 0 || height <= 0 || !(sigma > 0)) return;
  const std::int32_t radius = std::max(1, math::SaturatingToInt32(std::ceil(3 * sigma)));
  const std::vector<std::int64_t> weights = Kernel(sigma, radius);
  // The row pass needs its own output, because later pixels still read the unblurred values to
  // their left. The coverage must hold at least width * height bytes.
  std::vector<std::uint8_t> across(coverage.size());
  for (std::int32_t y = 0; y < height; ++y) {
    if (cancellation != nullptr) cancellation->ThrowIfCancellationRequested();
    const std::uint8_t* row = coverage.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* out = across.data() + static_cast<std::size_t>(y) * width;
    for (std::int32_t x = 0; x < width; ++x) {
      std::int64_t sum = weights[0] * row[x];
      for (std::int32_t i = 1; i <= radius; ++i) {
        const std::int64_t left = x - i >= 0 ? row[x - i] : 0;
        const std::int64_t right = x + i < width ? row[x + i] : 0;
        sum += weights[static_cast<std::size_t>(i)] * (left + right);
      }
      out[x] = Normalised(sum);
    }
  }
  for (std::int32_t y = 0; y < height; ++y) {
    if (cancellation != nullptr) cancellation->ThrowIfCancellationRequested();
    for (std::int32_t x = 0; x < width; ++x) {
      // Reads the row-blurred plane, so coverage can be overwritten as the columns are summed.
      auto at = [&](std::int32_t row) -> std::int64_t {
        return row >= 0 && row < height ? across[static_cast<std::size_t>(row) * width + x] : 0;
      };
      std::int64_t sum = weights[0] * at(y);
      for (std::int32_t i = 1; i <= radius; ++i)
        sum += weights[static_cast<std::size_t>(i)] * (at(y - i) + at(y + i));
      coverage[static_cast<std::size_t>(y) * width + x] = Normalised(sum);
    }
  }
}

}  // namespace marlune::core::drawing
