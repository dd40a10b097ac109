/*
 * Draws one data point's marker. AddMarker settles the outline width and colours first, the point
 * style going before the series and the series before the caller's defaults, and then switches on
 * the marker shape. Dash, plus and X become bare strokes through AddStroke, while the closed
 * shapes go with the point style to AddStyledPointShape. The star shape kept by GetStarMarker is
 * the one thing that lasts from call to call.
 */
#include "charts/render/series/Markers.h"

#include <algorithm>
#include <vector>

#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/StyledPointShapes.h"
#include "core/drawing/OfficeShape.h"
#include "core/drawing/presets/OfficeShapePresets.h"

namespace marlune::charts::render {

namespace {

using core::OfficeColor;
using core::OfficePoint;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeShape;

constexpr double kEmuPerPoint = static_cast<double>(core::OfficeLength::kEmuPerPoint);
constexpr double kDotScale = 0.45;

// The shape is placed by the top left corner of its bounding box, so each coordinate takes its own
// minimum: a stroke from (0, 10) to (10, 0) is placed at (0, 0), which is neither of its ends.
void AddStroke(OfficeDrawing& drawing, OfficePoint from, OfficePoint to, const OfficeColor& color,
               double width) {
  OfficeShape line = OfficeShape::Line(from, to);
  line.FillColor.reset();
  line.StrokeColor = color;
  line.StrokeWidth = width;
  line.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
  drawing.AddShapeForClippedRendering(line, std::min(from.X, to.X), std::min(from.Y, to.Y));
}

// The "star5" preset of one size: markers of a series share their size, so
// the preset is built once per size and thread instead of once per point.
// None when the presets cannot make it.
const std::optional<OfficeShape>& GetStarMarker(double size) {
  // The returned reference points at this thread's storage, so a later call on the thread with
  // another size replaces the star behind it.
  thread_local std::optional<double> cachedSize;
  thread_local std::optional<OfficeShape> cachedStar;
  if (!cachedSize || *cachedSize != size) {
    cachedStar = core::drawing::OfficeShapePresets::TryCreate("star5", size, size, false, false);
    // The size is stored even when the preset failed, so a failure is remembered and not tried
    // again for the same size.
    cachedSize = size;
  }
  return cachedStar;
}

}  // namespace

void AddMarker(OfficeDrawing& drawing, const OfficeSeries& series, OfficePoint center, double defaultDiameter,
               const OfficeColor& color, double defaultOutlineWidth,
               const std::optional<OfficeChartPointStyle>& pointStyle) {
  // Despite its name r is the full diameter, hence the halves below.
  const double r = GetMarkerDiameter(series, defaultDiameter);
  const double left = center.X - r / 2;
  const double top = center.Y - r / 2;
  const OfficeChartPointStyle* style = pointStyle ? &*pointStyle : nullptr;

  double outlineWidth = defaultOutlineWidth;
  // An outline switched off by the point beats every width; one that is unset or switched on falls
  // through to the point's width, then the series' width.
  if (style && style->ShowOutline() && !*style->ShowOutline()) {
    outlineWidth = 0;
  } else if (style && style->OutlineWidth()) {
    outlineWidth = static_cast<double>(style->OutlineWidth()->Emu()) / kEmuPerPoint;
  } else if (series.MarkerOutlineWidth()) {
    outlineWidth = static_cast<double>(series.MarkerOutlineWidth()->Emu()) / kEmuPerPoint;
  }
  const OfficeColor outlineColor = style && style->OutlineColor() ? *style->OutlineColor()
                                   : series.MarkerColor()         ? *series.MarkerColor()
                                                                  : color;
  // Line shapes have no fill to colour, so one colour must stand for the whole style. Later
  // assignments win: a point with a red fill and a blue outline gets blue strokes.
  OfficeColor lineColor = series.MarkerColor().value_or(color);
  if (style) {
    if (style->FillColor()) lineColor = *style->FillColor();
    if (style->HatchColor()) lineColor = *style->HatchColor();
    if (style->OutlineColor()) lineColor = *style->OutlineColor();
  }

  auto filled = [&](const OfficeShape& shape, double x, double y) {
    AddStyledPointShape(drawing, shape, x, y, color, pointStyle, outlineColor, outlineWidth);
  };
  switch (series.MarkerShape().value_or(OfficeChartMarkerShape::Circle)) {
    case OfficeChartMarkerShape::Dash:
      AddStroke(drawing, {left, center.Y}, {left + r, center.Y}, lineColor, outlineWidth);
      break;
    case OfficeChartMarkerShape::Plus:
      AddStroke(drawing, {left, center.Y}, {left + r, center.Y}, lineColor, outlineWidth);
      AddStroke(drawing, {center.X, top}, {center.X, top + r}, lineColor, outlineWidth);
      break;
    case OfficeChartMarkerShape::X:
      AddStroke(drawing, {left, top}, {left + r, top + r}, lineColor, outlineWidth);
      AddStroke(drawing, {left, top + r}, {left + r, top}, lineColor, outlineWidth);
      break;
    case OfficeChartMarkerShape::Dot: {
      // The dot is 0.45 of the marker but at least 1 wide: 10 gives 4.5, while 2 gives 0.9 and is
      // raised to 1. It is centred by its own size, not by left and top.
      const double d = std::max(1.0, kDotScale * r);
      filled(OfficeShape::Ellipse(d, d), center.X - d / 2, center.Y - d / 2);
      break;
    }
    case OfficeChartMarkerShape::Diamond: {
      // Polygon points are relative to the marker's box, from 0 to r, and left and top then place
      // the box.
      const std::vector<OfficePoint> points{{r / 2, 0}, {r, r / 2}, {r / 2, r}, {0, r / 2}};
      filled(OfficeShape::Polygon(points), left, top);
      break;
    }
    case OfficeChartMarkerShape::Triangle: {
      const std::vector<OfficePoint> points{{r / 2, 0}, {r, r}, {0, r}};
      filled(OfficeShape::Polygon(points), left, top);
      break;
    }
    case OfficeChartMarkerShape::Square:
      filled(OfficeShape::Rectangle(r, r), left, top);
      break;
    case OfficeChartMarkerShape::Star: {
      const std::optional<OfficeShape>& star = GetStarMarker(r);
      // Without the preset a circle of the same size takes the star's place.
      filled(star ? *star : OfficeShape::Ellipse(r, r), left, top);
      break;
    }
    default:
      filled(OfficeShape::Ellipse(r, r), left, top);
      break;
  }
}

}  // namespace marlune::charts::render
