/*
 * Renders a vector scene to PNG bytes and passes them on through the ordinary picture preparation.
 */
#include "pdf/layout/svg/SvgRasterFallback.h"

#include <algorithm>

#include "core/drawing/raster/OfficeDrawingRasterRenderer.h"
#include "pdf/model/images/PdfImagePreparation.h"

namespace marlune::pdf {

std::vector<std::uint8_t> RasterizeSvgImageForPdf(const core::drawing::OfficeDrawing& scene, double width,
                                                  double height,
                                                  const core::CancellationToken& cancellation) {
  // The smaller ratio keeps the scene inside both dimensions: a 100 by 50 scene placed at 300 by
  // 100 has ratios 3 and 2, so the scale is 2. A placement smaller than the scene still gets scale
  // 1.
  const double scale = std::max(1.0, std::min(width / scene.Width(), height / scene.Height()));
  return core::drawing::OfficeDrawingRasterRenderer::ToPng(scene, scale, kSvgRasterPixelBudget, cancellation);
}

PreparedImage PrepareSvgRaster(const core::drawing::OfficeDrawing& scene, double width, double height,
                               const core::CancellationToken& cancellation) {
  return PdfImagePreparation::PrepareImageBytesCore(
      core::images::MakeImageBytes(RasterizeSvgImageForPdf(scene, width, height, cancellation)),
      cancellation);
}

}  // namespace marlune::pdf
