#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::pdf {

inline constexpr std::int64_t kSvgRasterPixelBudget = 16'000'000;

// The scene as a PNG for a placement of width × height points: at least
// one pixel per point, more when the placement enlarges the scene, within
// 16,000,000 pixels.
std::vector<std::uint8_t> RasterizeSvgImageForPdf(const core::drawing::OfficeDrawing& scene, double width,
                                                  double height, const core::CancellationToken& cancellation);
// That PNG admitted as a picture.
PreparedImage PrepareSvgRaster(const core::drawing::OfficeDrawing& scene, double width, double height,
                               const core::CancellationToken& cancellation);

}  // namespace marlune::pdf
