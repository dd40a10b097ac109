/*
 * Rejects a line width outside the shared bounds, reporting it under the caller's own parameter
 * name.
 */
#include "charts/model/OfficeChartStyleBounds.h"

#include "core/Errors.h"

namespace marlune::charts {

void OfficeChartStyleBounds::ValidateLineWidth(const std::string& paramName,
                                               const std::optional<core::OfficeLength>& width) {
  // Both limits are inclusive: 1 EMU and exactly 1584 points pass, zero fails.
  if (width && (width->Emu() < 1 || width->Emu() > kMaximumLineWidthEmu)) {
    throw core::ArgumentOutOfRangeError(paramName,
                                        "Line width must be greater than zero and at most 1584 points.");
  }
}

}  // namespace marlune::charts
