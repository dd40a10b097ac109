/*
 * Finds a scale at which a picture fits a side limit and a pixel count. The request is tried first
 * with sizes snapped to near whole numbers; if it fails, a lower start value is computed and,
 * where rounding up still pushes it over, bisected. Every trial goes through Fits, so the search
 * and the final sizes follow the same limits.
 */
#include "core/images/export/OfficeRasterScaleLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "core/math/Rounding.h"

namespace marlune::core::images::OfficeRasterScaleLimiter {
namespace {

constexpr double kMaximumSide = 2'147'483'647;
constexpr int kBisectionSteps = 80;

void ValidatePositive(double value, const char* name) {
  if (!std::isfinite(value) || value <= 0)
    throw ArgumentOutOfRangeError(name, "Specified argument was out of the range of valid values.");
}

void AtLeastOne(std::int64_t value, const char* name) {
  if (value < 1)
    throw ArgumentOutOfRangeError(
        name, std::string(name) + " ('" + std::to_string(value) + "') must be greater than or equal to '1'.");
}

// A side in pixels, at least 1; NaN and infinity stay as they are.
double Side(double scaled, bool snap) {
  // At least 1 because a tiny product can round to 0, and Fits divides by the height.
  const double side = snap ? CeilingPixels(scaled) : std::ceil(scaled);
  return std::isfinite(side) ? std::max(side, 1.0) : side;
}

}  // namespace

double CeilingPixels(double x) {
  if (!std::isfinite(x)) return x;
  const double rounded = math::RoundHalfToEven(x);
  const double step = std::nextafter(x, std::numeric_limits<double>::infinity()) - x;
  // Plain rounding up would turn multiplication error into an extra pixel: 100 at scale 1.1 gives
  // 110.00000000000001, which counts as 110, while 110.001 still becomes 111.
  return std::abs(x - rounded) <= 2 * step ? rounded : std::ceil(x);
}

bool Fits(std::int32_t maximumDimension, bool snap, std::int64_t maximumPixels, double scale, double width,
          double height, std::int32_t& pixelWidth, std::int32_t& pixelHeight) {
  // Both stay 0 when the scale is unusable or a side exceeds 32 bits; sizes over the maxima are
  // still reported.
  pixelWidth = pixelHeight = 0;
  if (!std::isfinite(scale) || scale < 0) return false;
  const double w = Side(scale * width, snap);
  const double h = Side(scale * height, snap);
  if (!std::isfinite(w) || !std::isfinite(h) || w > kMaximumSide || h > kMaximumSide) return false;
  pixelWidth = static_cast<std::int32_t>(w);
  pixelHeight = static_cast<std::int32_t>(h);
  if (pixelWidth > maximumDimension || pixelHeight > maximumDimension) return false;
  // Dividing avoids an overflowing product and gives the same answer: 10 pixels at height 3 allow
  // a width of 3, and 4 is refused.
  return maximumPixels / pixelHeight >= pixelWidth;
}

OfficeRasterScaleLimit Resolve(std::int32_t maximumDimension, double width, double height,
                               double requestedScale, std::int64_t maximumPixels) {
  ValidatePositive(width, "width");
  ValidatePositive(height, "height");
  ValidatePositive(requestedScale, "requestedScale");
  AtLeastOne(maximumPixels, "maximumPixels");
  AtLeastOne(maximumDimension, "maximumDimension");
  OfficeRasterScaleLimit limit;
  if (Fits(maximumDimension, true, maximumPixels, requestedScale, width, height, limit.Width, limit.Height)) {
    limit.Scale = requestedScale;
    return limit;
  }
  constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
  // The square root of maximumPixels / (width * height), taken through logarithms so the product
  // cannot overflow. A million pixels for 2000 by 2000 gives 0.5.
  const double estimate =
      std::exp((std::log(static_cast<double>(maximumPixels)) - std::log(width) - std::log(height)) * 0.5);
  const double candidates[] = {requestedScale, estimate, maximumDimension / width, maximumDimension / height};
  double scale = candidates[0];
  for (const double candidate : candidates) {
    if (std::isnan(candidate) || std::isnan(scale)) {
      scale = std::numeric_limits<double>::quiet_NaN();
      break;
    }
    scale = std::min(scale, candidate);
  }
  if (std::isnan(scale) || scale <= 0) scale = std::min(requestedScale, kSmallest);

  std::int32_t w = 0, h = 0;
  if (!Fits(maximumDimension, false, maximumPixels, scale, width, height, w, h)) {
    // low always fits, since 0 yields one pixel by one, and high never does. w and h are scratch.
    double low = 0, high = scale;
    for (int step = 0; step < kBisectionSteps; ++step) {
      const double middle = low + (high - low) * 0.5;
      if (Fits(maximumDimension, false, maximumPixels, middle, width, height, w, h))
        low = middle;
      else
        high = middle;
    }
    scale = low > 0 ? low : kSmallest;
  }
  // Replaces the sizes the refused request left in limit.
  if (!Fits(maximumDimension, false, maximumPixels, scale, width, height, limit.Width, limit.Height))
    throw InvalidOperationError(
        "The raster scale could not be reduced to the requested decoded-raster limits.");
  limit.Scale = scale;
  limit.WasReduced = true;
  return limit;
}

}  // namespace marlune::core::images::OfficeRasterScaleLimiter
