#pragma once

#include <optional>

#include "charts/model/OfficeSeries.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficePoint.h"

namespace marlune::charts::render {

// A point marker of the series' shape (circles when unset) centred on the
// point: filled shapes take the colour and the point style, line shapes
// (dash, plus, x) a stroke of the outline colour.
void AddMarker(core::drawing::OfficeDrawing& drawing, const OfficeSeries& series, core::OfficePoint center,
               double defaultDiameter, const core::OfficeColor& color, double defaultOutlineWidth,
               const std::optional<OfficeChartPointStyle>& pointStyle);

}  // namespace marlune::charts::render
