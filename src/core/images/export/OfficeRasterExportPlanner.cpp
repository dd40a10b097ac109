/*
 * Plans one raster export: it validates the options, combines the pixel limits, asks the scale
 * limiter for a scale that fits, and resolves the encoding settings for it. Options are changed by
 * validation, so later steps see the scale a target resolution produced. The plan is returned only
 * if the format can record the resulting resolution; a reduction by the limiter then becomes
 * either an exception or a warning in the plan.
 */
#include "core/images/export/OfficeRasterExportPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "core/images/encoding/OfficeRasterImageEncoder.h"
#include "core/images/export/ExportNumberText.h"
#include "core/images/export/OfficeImageExportErrors.h"

namespace marlune::core::images::OfficeRasterExportPlanner {

std::string Format(double value) {
  return FormatExportNumber(value);
}

std::int64_t CalculateRequestedPixels(double scale, double width, double height) {
  constexpr std::int64_t kUnrepresentable = std::numeric_limits<std::int64_t>::max();
  const double h = OfficeRasterScaleLimiter::CeilingPixels(scale * height);
  const double w = OfficeRasterScaleLimiter::CeilingPixels(scale * width);
  // Keeps both casts below in range and turns down a side of 0, which CeilingPixels can return for
  // a tiny product.
  const auto valid = [](double side) { return std::isfinite(side) && side > 0 && side <= 2'147'483'647.0; };
  if (!valid(h) || !valid(w)) return kUnrepresentable;
  std::int64_t pixels = 0;
  if (__builtin_mul_overflow(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h), &pixels))
    return kUnrepresentable;
  return pixels;
}

OfficeRasterExportPlan Resolve(OfficeImageExportFormat format, std::optional<std::string> source,
                               std::int64_t rendererMaximumPixels, OfficeImageExportOptions* options,
                               double width, double height) {
  if (!options) throw ArgumentNullError("options");
  if (!OfficeImageExportFormatExtensions::IsRaster(format))
    throw ArgumentError("A raster output format is required.", "format");
  // Must precede the reads of Encoding below, which may be null until this has passed.
  ValidateImageExportOptions(*options);
  if (rendererMaximumPixels < 1)
    throw ArgumentOutOfRangeError("rendererMaximumPixels", "rendererMaximumPixels ('" +
                                                               std::to_string(rendererMaximumPixels) +
                                                               "') must be greater than or equal to '1'.");
  OfficeRasterExportPlan plan;
  plan.MaximumPixels = std::min({rendererMaximumPixels, options->MaximumRasterPixels,
                                 OfficeRasterImageEncoder::GetMaximumPixelCount(format)});
  plan.MaximumDimension = OfficeRasterImageEncoder::GetMaximumDimension(format);
  // May already be under options->Scale because of the output width and height limits. That
  // lowering is not reported; WasReduced concerns only the limiter's own step below this value.
  const double requested = GetEffectiveScale(*options, width, height);
  plan.Limit =
      OfficeRasterScaleLimiter::Resolve(plan.MaximumDimension, width, height, requested, plan.MaximumPixels);
  // Divides by the option's scale rather than the requested one, so both kinds of lowering reach
  // the recorded resolution. With Scale 2 and a final scale of 1 the factor is 0.5.
  plan.EncodingOptions = options->Encoding->Resolve(format, plan.Limit.Scale / options->Scale);

  const double minimumDpi = OfficeRasterImageEncoder::GetMinimumDpi(format);
  const double horizontal = plan.EncodingOptions.HorizontalDpi;
  const double vertical = plan.EncodingOptions.VerticalDpi;
  // Comes before the overflow choice, so it throws even under ReduceScale. One side below the
  // minimum is enough.
  if (minimumDpi > horizontal || minimumDpi > vertical)
    throw OfficeImageExportLimitException(
        CalculateRequestedPixels(requested, width, height), plan.MaximumPixels, plan.MaximumDimension,
        requested, OfficeImageExportLimitException::Density{format, horizontal, vertical, minimumDpi});
  if (plan.Limit.WasReduced) {
    if (options->RasterOverflowBehavior == OfficeRasterOverflowBehavior::Throw)
      throw OfficeImageExportLimitException(CalculateRequestedPixels(requested, width, height),
                                            plan.MaximumPixels, plan.MaximumDimension, requested);
    plan.Diagnostic = OfficeImageExportDiagnostic(
        OfficeImageExportDiagnosticSeverity::Warning, OfficeConversionLossKind::Approximation,
        std::move(source),
        "The raster scale was reduced from " + Format(requested) + " to " + Format(plan.Limit.Scale) +
            " to satisfy the effective limit of " + std::to_string(plan.MaximumPixels) + " pixels and " +
            std::to_string(plan.MaximumDimension) + " pixels per dimension.",
        "image-raster-scale-reduced");
  }
  return plan;
}

}  // namespace marlune::core::images::OfficeRasterExportPlanner
