/*
 * Expands named dash styles into alternating dash and gap lengths that grow with the stroke width.
 */
#include "core/drawing/OfficeStrokeStyle.h"

namespace marlune::core::drawing {

std::vector<double> OfficeStrokeDashStyleExtensions::GetDashPattern(OfficeStrokeDashStyle style,
                                                                    double strokeWidth) {
  const double w = strokeWidth <= 0 ? 1 : strokeWidth;
  // Each pattern has an even number of entries, so it ends on a gap. At width 2, Dash gives {8, 4}
  // and DashDot {8, 4, 2, 4}.
  switch (style) {
    case OfficeStrokeDashStyle::Dash:
      return {4 * w, 2 * w};
    case OfficeStrokeDashStyle::Dot:
      return {w, 2 * w};
    case OfficeStrokeDashStyle::DashDot:
      return {4 * w, 2 * w, w, 2 * w};
    case OfficeStrokeDashStyle::DashDotDot:
      return {4 * w, 2 * w, w, 2 * w, w, 2 * w};
    default:
      return {};
  }
}

}  // namespace marlune::core::drawing
