/*
 * Scales the preset dashes with the stroke width and writes them, adding nothing for styles
 * without a pattern.
 */
#include "pdf/layout/graphics/shapes/StrokeDash.h"

#include <algorithm>

namespace marlune::pdf {

namespace {

using core::OfficeStrokeDashStyle;

constexpr double kMinimumDashUnit = 0.1;
constexpr int kRoundCap = 1;

}  // namespace

PdfDashPattern PdfPresetDashPattern(OfficeStrokeDashStyle style, double width) noexcept {
  // Keeps dash lengths above zero for hairlines: width 0.05 counts as 0.1, so a dash is 0.3 on and
  // 0.15 off.
  const double w = std::max(width, kMinimumDashUnit);
  switch (style) {
    case OfficeStrokeDashStyle::Dash:
      return {{3 * w, 1.5 * w}, 2};
    case OfficeStrokeDashStyle::Dot:
      return {{w, 1.5 * w}, 2};
    case OfficeStrokeDashStyle::DashDot:
      return {{3 * w, 1.5 * w, w, 1.5 * w}, 4};
    default:
      return {};
  }
}

bool PdfPresetLineCap(OfficeStrokeDashStyle style) noexcept {
  return style == OfficeStrokeDashStyle::Dot || style == OfficeStrokeDashStyle::DashDot;
}

void ApplyStrokeDashStyle(ContentStreamBuilder& builder, OfficeStrokeDashStyle style, bool capGiven,
                          double width) {
  // Round caps add half the width at both ends: at width 2 a dot of 2 shows as 4 long, and its gap
  // of 3 shrinks to 1.
  if (!capGiven && PdfPresetLineCap(style)) builder.LineCap(kRoundCap);
  const PdfDashPattern pattern = PdfPresetDashPattern(style, width);
  if (pattern.Count > 0) builder.StrokeDash(pattern.Span(), 0);
}

}  // namespace marlune::pdf
