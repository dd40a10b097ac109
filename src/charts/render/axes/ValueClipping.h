#pragma once

#include <optional>
#include <span>
#include <vector>

#include "charts/model/OfficeChartLayout.h"
#include "charts/render/series/BarSeries.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficePoint.h"
#include "core/office/OfficeStrokeDashStyle.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::charts::render {

// The ends of one axis's window.
struct ValueWindow {
  double Minimum;
  double Maximum;
};

// Series drawn against an explicit axis bound keep their y as values (x in
// drawing points) until they are cut to the window and mapped into the plot.
// Scatter-like callers also give the window of the horizontal axis, whose x
// are then values too.
struct ValueClip {
  double Minimum;
  double Maximum;
  PlotRectangle Plot;
  std::optional<ValueWindow> Horizontal;
};

// Whether the value axis drawn for the group (the horizontal one of bar
// charts) has an explicit minimum or maximum.
bool HasExplicitValueBounds(const OfficeChartLayout& layout, bool horizontal,
                            std::optional<OfficeChartAxisGroup> axisGroup);

// The drawing y of a value in the window.
double MapValueY(double value, double minimum, double maximum, const PlotRectangle& plot);

// Cuts a segment (y as values) to [minimum, maximum]; the kept part in
// drawing points, an end on a bound lying exactly on it. False when nothing
// of it is inside.
bool TryClipValueSegment(core::OfficePoint start, core::OfficePoint end, double minimum, double maximum,
                         const PlotRectangle& plot, core::OfficePoint& clippedStart,
                         core::OfficePoint& clippedEnd);

// The polygon (y as values) cut to the window, in drawing points.
std::vector<core::OfficePoint> ClipValuePolygon(std::span<const core::OfficePoint> points, double minimum,
                                                double maximum, double plotTop, double plotHeight);
// One Sutherland–Hodgman pass: the part at or above (keepAbove) or at or
// below the bound.
std::vector<core::OfficePoint> ClipValueEdge(std::span<const core::OfficePoint> points, bool keepAbove,
                                             double bound);

// A polyline (y as values) cut to the window, one line per surviving segment.
void AddClippedValueLine(core::drawing::OfficeDrawing& drawing, std::span<const core::OfficePoint> points,
                         double minimum, double maximum, const PlotRectangle& plot,
                         core::OfficeStrokeDashStyle dashStyle, double width, const core::OfficeColor& color);

// A point sequence as few path shapes as gaps and the clip allow, so that
// the line join shows at the vertices. Invalid points (by the flags, or
// non-finite) and points outside the clip break it; a closed outline whose
// first point is inside continues through it.
void AddJoinedSeriesOutline(core::drawing::OfficeDrawing& drawing, std::span<const core::OfficePoint> points,
                            const std::vector<bool>* validFlags, const std::optional<ValueClip>& clip,
                            bool closed, std::optional<core::drawing::OfficeStrokeLineJoin> lineJoin,
                            core::OfficeStrokeDashStyle dashStyle, double width,
                            const core::OfficeColor& color,
                            std::optional<core::drawing::OfficeStrokeLineCap> lineCap = std::nullopt);

}  // namespace marlune::charts::render
