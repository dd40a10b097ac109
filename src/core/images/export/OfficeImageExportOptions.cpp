/*
 * Checks export options and turns them into the scale a picture is rendered at. Validation also
 * writes: a target resolution overwrites the scale and the encoding resolution, so it has to run
 * before code that reads either. The scale functions then lower the result to any output width and
 * height limit, returning a new value and leaving the options alone.
 */
#include "core/images/export/OfficeImageExportOptions.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::core::images {
namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";
constexpr double kMaximumSharedDpi = 65'535;
constexpr std::chrono::milliseconds kMaximumTimeout{2'147'483'647};

void AtLeastOne(std::int64_t value, const char* name) {
  if (value < 1) throw ArgumentOutOfRangeError(name, std::string(name) + " must be at least 1.");
}

}  // namespace

void ValidateScale(const char* argumentName, double value) {
  if (!std::isfinite(value) || value <= 0)
    throw ArgumentOutOfRangeError(argumentName, "Scale must be a finite positive number.");
}

void ValidateDpi(const char* argumentName, double value) {
  if (!std::isfinite(value) || value <= 0 || value > kMaximumSharedDpi)
    throw ArgumentOutOfRangeError(
        argumentName, "Raster DPI must be finite, positive, and encodable by every shared raster format.");
}

void ValidateImageExportOptions(OfficeImageExportOptions& options) {
  if (!IsDefined(options.Format)) throw ArgumentOutOfRangeError("Format", kOutOfRange);
  const auto policy = static_cast<std::int32_t>(options.FileConflictPolicy);
  if (policy < 0 || policy > 2) throw ArgumentOutOfRangeError("FileConflictPolicy", kOutOfRange);
  // Checked before TargetDpi replaces it, so a bad Scale is refused even when a target resolution
  // is set.
  ValidateScale("Scale", options.Scale);
  if (options.MaximumRasterPixels <= 0)
    throw ArgumentOutOfRangeError("MaximumRasterPixels", "Maximum raster pixels must be positive.");
  if (options.MaximumOutputWidth && *options.MaximumOutputWidth < 1)
    throw ArgumentOutOfRangeError("MaximumOutputWidth", kOutOfRange);
  if (options.MaximumOutputHeight && *options.MaximumOutputHeight < 1)
    throw ArgumentOutOfRangeError("MaximumOutputHeight", kOutOfRange);
  const auto overflow = static_cast<std::int32_t>(options.RasterOverflowBehavior);
  if (overflow < 0 || overflow > 1) throw ArgumentOutOfRangeError("RasterOverflowBehavior", kOutOfRange);
  if (!options.Encoding) throw InvalidOperationError("Raster encoding options cannot be null.");
  if (options.TargetDpi) {
    const double dpi = *options.TargetDpi;
    if (!std::isfinite(dpi) || dpi <= 0)
      throw ArgumentOutOfRangeError("TargetDpi", "Target DPI must be finite and positive.");
    // A TargetDpi of 192 gives a scale of 2. Encoding is held by shared pointer, so everyone
    // holding the same encoding options sees the new resolution.
    options.Scale = dpi / 96;
    options.Encoding->Resolution = OfficeImageResolution(dpi, dpi, 1);
  }
  // Also covers the resolution just derived from TargetDpi, whose own check sets no upper bound.
  if (const std::optional<OfficeImageResolution>& resolution = options.Encoding->Resolution) {
    ValidateDpi("Resolution", resolution->Horizontal());
    ValidateDpi("Resolution", resolution->Vertical());
  }
  if (!options.Fonts) throw InvalidOperationError("Font collection cannot be null.");
  if (!options.ExportPolicy) throw InvalidOperationError("Image export policy cannot be null.");
  AtLeastOne(options.MaximumOutputCount, "MaximumOutputCount");
  AtLeastOne(options.MaximumTotalRasterPixels, "MaximumTotalRasterPixels");
  AtLeastOne(options.MaximumTotalEncodedBytes, "MaximumTotalEncodedBytes");
  // Infinite is -1 ms and would fail the positive test, so it is let through first.
  if (options.RenderTimeout != OfficeImageExportOptions::kInfiniteTimeout &&
      (options.RenderTimeout <= std::chrono::milliseconds::zero() || options.RenderTimeout > kMaximumTimeout))
    throw ArgumentOutOfRangeError(
        "RenderTimeout",
        "Render timeout must be positive, no greater than Int32.MaxValue milliseconds, or infinite.");
  AtLeastOne(options.MaximumDegreeOfParallelism, "MaximumDegreeOfParallelism");
}

double GetCeilingSafeMaximumScale(std::int64_t maximumPixels, double logicalLength) {
  const double maximum = static_cast<double>(maximumPixels);
  // The division may round up, and the product may then pass the maximum by a fraction that the
  // ceiling turns into a whole extra pixel. The loop steps down one representable double at a time
  // until the length fits.
  double scale = maximum / logicalLength;
  while (scale > 0 && std::ceil(logicalLength * scale) > maximum) scale = std::nextafter(scale, 0.0);
  return scale > 0 ? scale : 0;
}

double GetEffectiveScale(const OfficeImageExportOptions& options, double logicalWidth, double logicalHeight) {
  if (!std::isfinite(logicalWidth) || logicalWidth <= 0)
    throw ArgumentOutOfRangeError("logicalWidth", kOutOfRange);
  if (!std::isfinite(logicalHeight) || logicalHeight <= 0)
    throw ArgumentOutOfRangeError("logicalHeight", kOutOfRange);
  // Read from TargetDpi directly, so the result is the same before and after validation has copied
  // it into Scale.
  double scale = options.TargetDpi ? *options.TargetDpi / 96 : options.Scale;
  // The tighter side wins: 1600 by 900 at scale 1, limited to 800 wide and 600 high, gives 0.5 and
  // 0.667, so 0.5 and an output of 800 by 450.
  if (options.MaximumOutputWidth)
    scale = std::min(scale, GetCeilingSafeMaximumScale(*options.MaximumOutputWidth, logicalWidth));
  if (options.MaximumOutputHeight)
    scale = std::min(scale, GetCeilingSafeMaximumScale(*options.MaximumOutputHeight, logicalHeight));
  if (!std::isfinite(scale) || scale <= 0)
    throw ArgumentOutOfRangeError(
        "logicalWidth", "The requested output bounds cannot be represented by a finite positive scale.");
  return scale;
}

}  // namespace marlune::core::images
