/*
 * Takes shared ownership of a drawing and its report and refuses to exist without both.
 */
#include "charts/model/OfficeChartRenderingResult.h"

#include "core/Errors.h"

namespace marlune::charts {

OfficeChartRenderingResult::OfficeChartRenderingResult(
    std::shared_ptr<const core::drawing::OfficeDrawing> drawing,
    std::shared_ptr<const core::drawing::OfficeDrawingQualityReport> qualityReport)
    : drawing_(std::move(drawing)), qualityReport_(std::move(qualityReport)) {
  // Tests the member, because the parameter was emptied by the move above.
  if (!drawing_) throw core::ArgumentNullError("drawing");
  if (!qualityReport_) throw core::ArgumentNullError("qualityReport");
}

}  // namespace marlune::charts
