#pragma once

#include <cstdint>

namespace marlune::core::images {

// A scale and the pixel size it gives, and whether it is below the request.
struct OfficeRasterScaleLimit {
  double Scale = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool WasReduced = false;
};

namespace OfficeRasterScaleLimiter {

// The requested scale when its (snapped) pixel size fits the maximum
// dimension and pixel count; else the largest scale found below it that
// fits, by an estimate and at most 80 bisection steps. Width, height and
// scale must be finite and positive, the two maxima at least 1
// (ArgumentOutOfRangeError naming the argument).
OfficeRasterScaleLimit Resolve(std::int32_t maximumDimension, double width, double height,
                               double requestedScale, std::int64_t maximumPixels);

// Whether width x height at the scale, each rounded up (snapped with
// CeilingPixels) and at least 1, fits both maxima; the sizes are reported
// either way.
bool Fits(std::int32_t maximumDimension, bool snap, std::int64_t maximumPixels, double scale, double width,
          double height, std::int32_t& pixelWidth, std::int32_t& pixelHeight);

// x rounded up, except that a value within two units in the last place of
// a whole number is that number (300.00000000000006 gives 300).
double CeilingPixels(double x);

}  // namespace OfficeRasterScaleLimiter

}  // namespace marlune::core::images
