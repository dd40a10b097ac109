#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageFormat.h"
#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImageOptimizer.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionWarning.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf::PdfWriter {

// The optimiser's results of one document write, by picture bytes, target
// size and settings: a picture placed again at the same size is optimised
// once.
using PlacementOptimizationCache =
    std::unordered_map<std::string, core::images::OfficeImageOptimizationResult>;

// Before a placed picture's stream is built: with enabled optimisation
// settings in the options, a picture with more pixels than its placement
// needs at the target resolution (or one the settings re-encode) is replaced
// by the optimiser's smaller one, prepared again; every decision is
// recorded as an image-optimisation layout diagnostic. Without settings
// nothing happens.
void ApplyPlacementAwareImageOptimization(PageImage& image, PdfCreateOptions& options,
                                          const core::CancellationToken& token,
                                          PlacementOptimizationCache& cache);

// PNG, JPEG, GIF, BMP, TIFF and WebP.
bool CanOptimizeImageFormat(core::images::OfficeImageFormat format) noexcept;
// ceil(|points| x dpi / 72), at least 1 and at most 2,147,483,647 (NaN as 0).
std::int32_t ResolvePlacementPixelSize(double points, double dpi) noexcept;
bool RequiresDownsampling(const core::images::OfficeImageInfo& info, std::int32_t neededWidth,
                          std::int32_t neededHeight, double threshold) noexcept;
std::string BuildPlacementOptimizationCacheKey(core::images::ByteSpan bytes, std::int32_t width,
                                               const PdfImageOptimizationOptions& settings,
                                               std::int32_t height);
// Records the decision with the subject "image at X,Y" and the placed box.
void ReportImageOptimization(PdfCreateOptions& options, const PageImage& image,
                             PdfConversionWarningSeverity severity, const std::string& message,
                             const std::string& code);

}  // namespace marlune::pdf::PdfWriter
