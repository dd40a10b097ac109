#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/images/encoding/OfficeRasterEncodingOptions.h"
#include "core/images/export/OfficeImageExportDiagnostic.h"
#include "core/images/export/OfficeImageExportOptions.h"
#include "core/images/export/OfficeRasterScaleLimiter.h"

namespace marlune::core::images {

// The raster size chosen for one export and what it cost.
struct OfficeRasterExportPlan {
  // The effective pixel limit: renderer, options and format together.
  std::int64_t MaximumPixels = 0;
  // Resolved for the format, the recorded resolution following the scale used.
  OfficeRasterEncodingOptions EncodingOptions;
  // The reduced scale, when the options allow reducing it.
  std::optional<OfficeImageExportDiagnostic> Diagnostic;
  std::int32_t MaximumDimension = 0;
  OfficeRasterScaleLimit Limit;
};

namespace OfficeRasterExportPlanner {

// Picks the scale at which a source of the given logical size can be
// rasterised to the format within the renderer's, the options' and the
// format's limits. A reduced scale is reported in the plan's diagnostic
// ("image-raster-scale-reduced") or, with RasterOverflowBehavior Throw,
// raised as OfficeImageExportLimitException; so is a reduction whose
// resolution the format cannot record. The options are validated first.
OfficeRasterExportPlan Resolve(OfficeImageExportFormat format, std::optional<std::string> source,
                               std::int64_t rendererMaximumPixels, OfficeImageExportOptions* options,
                               double width, double height);

// The pixels of the snapped output size, or the largest 64-bit value when
// a side is not a positive 32-bit size or the product does not fit.
std::int64_t CalculateRequestedPixels(double scale, double width, double height);

// "0.########" in invariant form.
std::string Format(double value);

}  // namespace OfficeRasterExportPlanner

}  // namespace marlune::core::images
