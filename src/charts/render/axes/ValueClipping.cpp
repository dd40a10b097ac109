/*
 * Cuts lines, outlines and filled polygons to the visible value range and turns the kept values
 * into plot coordinates. Points come in with Y as a data value; X is already a drawing coordinate
 * unless a horizontal range is given too. Cutting is done on the values and mapping comes last, so
 * the bounds compare directly with the data. Outlines are collected into unbroken runs, each of
 * which becomes one path, so that joins and dashes carry on across points.
 */
#include "charts/render/axes/ValueClipping.h"

#include <algorithm>
#include <cmath>

#include "charts/render/PlotGeometry.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/axes/ScatterClipping.h"
#include "core/drawing/OfficeShape.h"
#include "core/office/OfficePathCommand.h"

namespace marlune::charts::render {

namespace {

using core::OfficePathCommand;
using core::OfficePoint;
using core::drawing::OfficeShape;

bool IsFinitePoint(OfficePoint p) {
  return std::isfinite(p.X) && std::isfinite(p.Y);
}

// The run must hold at least one point, as run[0] is read unconditionally; AddJoinedSeriesOutline
// passes runs of two or more.
void AddPath(core::drawing::OfficeDrawing& drawing, std::vector<OfficePoint> run, bool closed,
             std::optional<core::drawing::OfficeStrokeLineJoin> lineJoin,
             core::OfficeStrokeDashStyle dashStyle, double width, const core::OfficeColor& color,
             std::optional<core::drawing::OfficeStrokeLineCap> lineCap) {
  bool close = false;
  // Only an outline that came back to its first point uncut is closed. The repeated point is
  // dropped and Close draws the last edge, which gives the seam a line join instead of two caps. A
  // run cut by the window stays open.
  if (closed && run.size() > 2 && run.front() == run.back()) {
    run.pop_back();
    close = true;
  }
  double minX = run[0].X, maxX = run[0].X, minY = run[0].Y, maxY = run[0].Y;
  for (const OfficePoint& p : run) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  // Path coordinates are relative to the bounding box's corner, and the shape is placed at that
  // corner below.
  std::vector<OfficePathCommand> commands;
  commands.reserve(run.size() + 1);
  commands.push_back(OfficePathCommand::MoveTo({run[0].X - minX, run[0].Y - minY}));
  for (std::size_t i = 1; i < run.size(); ++i) {
    commands.push_back(OfficePathCommand::LineTo({run[i].X - minX, run[i].Y - minY}));
  }
  if (close) commands.push_back(OfficePathCommand::Close());
  // A level or upright line has a box with no height or width; at least 1 keeps the shape's size
  // positive.
  OfficeShape path = OfficeShape::Path(commands, std::max(1.0, maxX - minX), std::max(1.0, maxY - minY));
  path.FillColor.reset();
  path.StrokeColor = color;
  path.StrokeWidth = width;
  path.StrokeDashStyle = dashStyle;
  path.StrokeLineJoin = lineJoin;
  path.StrokeLineCap = lineCap;
  drawing.AddShapeForClippedRendering(path, minX, minY);
}

}  // namespace

bool HasExplicitValueBounds(const OfficeChartLayout& layout, bool horizontal,
                            std::optional<OfficeChartAxisGroup> axisGroup) {
  // The secondary axis has one pair of bounds for both directions, so horizontal doesn't matter
  // for it. One bound set is enough to count as explicit.
  if (axisGroup == OfficeChartAxisGroup::Secondary) {
    const auto& axis = layout.SecondaryValueAxis();
    return axis && (axis->Minimum() || axis->Maximum());
  }
  const auto& v = layout.Values();
  return horizontal ? v.HorizontalAxisMinimum || v.HorizontalAxisMaximum
                    : v.VerticalAxisMinimum || v.VerticalAxisMaximum;
}

// Y grows downwards, so the minimum lies on the plot's bottom edge: with Top 10, Height 200 and a
// ratio of 0.25 the result is 10 + 200 - 50 = 160.
double MapValueY(double value, double minimum, double maximum, const PlotRectangle& plot) {
  return plot.Top + plot.Height - GetPlotRatio(value, minimum, maximum) * plot.Height;
}

bool TryClipValueSegment(OfficePoint start, OfficePoint end, double minimum, double maximum,
                         const PlotRectangle& plot, OfficePoint& clippedStart, OfficePoint& clippedEnd) {
  // Dividing by the largest magnitude keeps huge values from overflowing.
  const double u =
      std::max({1.0, std::fabs(start.Y), std::fabs(end.Y), std::fabs(minimum), std::fabs(maximum)});
  const double d = end.Y / u - start.Y / u;
  double enter = 0;
  double leave = 1;
  // For values from -10 to 30 in a range of 0 to 20, enter becomes 0.25 and leave 0.75, so an X
  // running from 0 to 100 is kept from 25 to 75. On false the output points are left unset.
  if (!Clip(enter, leave, -d, start.Y / u - minimum / u) ||
      !Clip(enter, leave, d, maximum / u - start.Y / u)) {
    return false;
  }
  // A cut end takes the bound itself rather than an interpolated value, so rounding can't leave it
  // slightly off the plot's edge. The end was cut at the minimum if it lies below it, otherwise at
  // the maximum.
  const double startY = enter != 0 ? (minimum > start.Y ? minimum : maximum) : start.Y;
  const double endY = leave != 1 ? (minimum > end.Y ? minimum : maximum) : end.Y;
  clippedStart = {start.X + (end.X - start.X) * enter, MapValueY(startY, minimum, maximum, plot)};
  clippedEnd = {start.X + (end.X - start.X) * leave, MapValueY(endY, minimum, maximum, plot)};
  return true;
}

std::vector<OfficePoint> ClipValueEdge(std::span<const OfficePoint> points, bool keepAbove, double bound) {
  std::vector<OfficePoint> result;
  if (points.empty()) return result;
  result.reserve(points.size() + 2);
  const auto inside = [&](OfficePoint p) { return keepAbove ? p.Y >= bound : p.Y <= bound; };
  // Starting from the last point makes the closing edge of the polygon part of the loop.
  OfficePoint previous = points.back();
  for (const OfficePoint& current : points) {
    // The crossing goes in before the current point, which keeps the outline's order. Keeping
    // values above 0 of (0, 10), (10, -10), (20, 10) gives (0, 10), (5, 0), (15, 0), (20, 10). A
    // point on the bound counts as inside.
    if (inside(previous) != inside(current)) {
      const double scale = std::max({1.0, std::fabs(current.Y), std::fabs(bound), std::fabs(previous.Y)});
      const double t = (bound / scale - previous.Y / scale) / (current.Y / scale - previous.Y / scale);
      result.push_back({previous.X + (current.X - previous.X) * t, bound});
    }
    if (inside(current)) result.push_back(current);
    previous = current;
  }
  return result;
}

std::vector<OfficePoint> ClipValuePolygon(std::span<const OfficePoint> points, double minimum, double maximum,
                                          double plotTop, double plotHeight) {
  // Both cuts run on data values, where above means larger; after the mapping below the direction
  // would be reversed.
  std::vector<OfficePoint> result = ClipValueEdge(ClipValueEdge(points, true, minimum), false, maximum);
  for (OfficePoint& p : result) p.Y = plotTop + plotHeight - GetPlotRatio(p.Y, minimum, maximum) * plotHeight;
  return result;
}

void AddClippedValueLine(core::drawing::OfficeDrawing& drawing, std::span<const OfficePoint> points,
                         double minimum, double maximum, const PlotRectangle& plot,
                         core::OfficeStrokeDashStyle dashStyle, double width,
                         const core::OfficeColor& color) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    OfficePoint segment[2];
    if (!TryClipValueSegment(points[i - 1], points[i], minimum, maximum, plot, segment[0], segment[1]))
      continue;
    // A segment that merely touches a bound from outside shrinks to one point and isn't drawn.
    if (segment[0] == segment[1]) continue;
    AddPointLine(drawing, segment, dashStyle, width, color);
  }
}

void AddJoinedSeriesOutline(core::drawing::OfficeDrawing& drawing, std::span<const OfficePoint> points,
                            const std::vector<bool>* validFlags, const std::optional<ValueClip>& clip,
                            bool closed, std::optional<core::drawing::OfficeStrokeLineJoin> lineJoin,
                            core::OfficeStrokeDashStyle dashStyle, double width,
                            const core::OfficeColor& color,
                            std::optional<core::drawing::OfficeStrokeLineCap> lineCap) {
  const std::size_t count = points.size();
  if (count < 2) return;
  // Flags are optional, but a flag list shorter than the points makes the remaining points
  // invalid. Points that aren't finite break the outline whatever their flag says.
  const auto valid = [&](std::size_t i) {
    return (!validFlags || (i < validFlags->size() && (*validFlags)[i])) && IsFinitePoint(points[i]);
  };
  const auto inside = [&](OfficePoint p) {
    if (!clip) return true;
    if (p.Y < clip->Minimum || p.Y > clip->Maximum) return false;
    return !clip->Horizontal || (p.X >= clip->Horizontal->Minimum && p.X <= clip->Horizontal->Maximum);
  };
  // May only be called with a clip, since it reads the plot from it.
  const auto map = [&](OfficePoint p) {
    const PlotRectangle& plot = clip->Plot;
    const double x =
        clip->Horizontal
            ? GetPlotRatio(p.X, clip->Horizontal->Minimum, clip->Horizontal->Maximum) * plot.Width + plot.Left
            : p.X;
    return OfficePoint{x, MapValueY(p.Y, clip->Minimum, clip->Maximum, plot)};
  };

  std::vector<std::vector<OfficePoint>> runs;
  std::vector<OfficePoint> run;
  // A run of one point has no segment to draw and is dropped. The clear also puts the moved-from
  // vector back into a known empty state.
  const auto finish = [&] {
    if (run.size() > 1) runs.push_back(std::move(run));
    run.clear();
  };
  const std::size_t segments = closed ? count : count - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    // In a closed outline the last segment wraps round to point 0.
    const std::size_t j = (i + 1) % count;
    if (!valid(i) || !valid(j)) {
      finish();
      continue;
    }
    OfficePoint start = points[i];
    OfficePoint end = points[j];
    if (clip) {
      bool kept = false;
      if (clip->Horizontal) {
        const ValueRange x{clip->Horizontal->Minimum, clip->Horizontal->Maximum};
        const ValueRange y{clip->Minimum, clip->Maximum};
        kept = TryClipScatterSegment(start, end, points[i], points[j], x, y, clip->Plot);
      } else {
        kept =
            TryClipValueSegment(points[i], points[j], clip->Minimum, clip->Maximum, clip->Plot, start, end);
      }
      if (!kept) {
        finish();
        continue;
      }
      // An inside end is mapped again directly from its data point, so that the two segments
      // meeting there get the same doubles. Otherwise rounding in the clipping could make the
      // comparison with run.back() fail and split the outline at that point.
      if (inside(points[i])) start = map(points[i]);
      if (inside(points[j])) end = map(points[j]);
    }
    if (!IsFinitePoint(start) || !IsFinitePoint(end)) {
      finish();
      continue;
    }
    // Repeated points add nothing and are skipped without ending the run.
    if (start == end) continue;
    if (!run.empty() && !(run.back() == start)) finish();
    if (run.empty()) run.push_back(start);
    run.push_back(end);
    // The outline has left the window; a later segment that comes back in starts a new run.
    if (clip && !inside(points[j])) finish();
  }
  finish();

  // A closed outline that starts inside continues through its first point.
  if (closed && runs.size() > 1 && valid(0) && inside(points[0]) &&
      runs.back().back() == runs.front().front()) {
    // If only P2 of a closed P0 to P3 is outside, the runs are P0, P1, cut and cut, P3, P0; they
    // join into cut, P3, P0, P1, cut. The + 1 skips the shared P0. Having more than one run
    // guarantees that the insert doesn't read from the vector it is growing.
    runs.back().insert(runs.back().end(), runs.front().begin() + 1, runs.front().end());
    runs.erase(runs.begin());
  }
  for (std::vector<OfficePoint>& kept : runs)
    AddPath(drawing, std::move(kept), closed, lineJoin, dashStyle, width, color, lineCap);
}

}  // namespace marlune::charts::render
