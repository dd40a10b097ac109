/*
 * Cuts in window ratios, where 0 to 1 spans each scale, and maps to plot coordinates once the kept
 * part is known. TryClipScatterSegment narrows an enter and a leave parameter along the segment,
 * edge by edge. When the differences overflow, or a segment with both ends outside shrinks to one
 * point, it hands over to TryClipScatterOverflowSegment, which works with the whole line and the
 * original values.
 */
#include "charts/render/axes/ScatterClipping.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/render/PlotGeometry.h"

namespace marlune::charts::render {

namespace {

using core::OfficePoint;

bool Inside(OfficePoint p, const ValueRange& x, const ValueRange& y) {
  return x.Minimum <= p.X && p.X <= x.Maximum && y.Minimum <= p.Y && p.Y <= y.Maximum;
}

// Where a value lies in the window, not clamped; halves keep a window
// spanning more than the doubles' range from overflowing.
double Ratio(double value, double minimum, double maximum) {
  const double span = maximum - minimum;
  // An empty or reversed scale has no usable span, so its values go to the middle instead of being
  // divided by zero.
  if (span <= 0) return 0.5;
  if (std::isinf(span)) return (value * 0.5 - minimum * 0.5) / (maximum * 0.5 - minimum * 0.5);
  return (value - minimum) / span;
}

// Clamping keeps rounding at a crossing from pushing a point past the plot's edge; y is flipped
// because it grows downwards in the plot.
OfficePoint Map(double xRatio, double yRatio, const PlotRectangle& plot) {
  return {plot.Left + std::clamp(xRatio, 0.0, 1.0) * plot.Width,
          plot.Top + (1 - std::clamp(yRatio, 0.0, 1.0)) * plot.Height};
}

}  // namespace

bool TryClipScatterSegment(OfficePoint& start, OfficePoint& end, OfficePoint previous, OfficePoint current,
                           const ValueRange& xScale, const ValueRange& yScale, const PlotRectangle& plot) {
  start = end = {};
  const bool previousInside = Inside(previous, xScale, yScale);
  const bool currentInside = Inside(current, xScale, yScale);
  // Clipping starts from the inside point, whose position is then used exactly (x0 + dx * 0), and
  // the swap restores the caller's order. The nested call can't recurse again, as its current
  // point is outside.
  if (currentInside && !previousInside) {
    if (!TryClipScatterSegment(start, end, current, previous, xScale, yScale, plot)) return false;
    std::swap(start, end);
    return true;
  }
  const double x0 = Ratio(previous.X, xScale.Minimum, xScale.Maximum);
  const double y0 = Ratio(previous.Y, yScale.Minimum, yScale.Maximum);
  const double x1 = Ratio(current.X, xScale.Minimum, xScale.Maximum);
  const double y1 = Ratio(current.Y, yScale.Minimum, yScale.Maximum);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  if (std::isinf(dx) || std::isinf(dy)) {
    return TryClipScatterOverflowSegment(start, end, previous, current, xScale, yScale, plot);
  }
  double enter = 0;
  double leave = 1;
  // The four conditions are left, right, bottom and top, each as t * p <= q. With x0 = -0.5 and x1
  // = 0.5, the left edge asks for -t <= -0.5, so enter becomes 0.5 and the kept x ratios run from
  // 0 to 0.5.
  if (!Clip(enter, leave, -dx, x0) || !Clip(enter, leave, dx, 1 - x0) || !Clip(enter, leave, -dy, y0) ||
      !Clip(enter, leave, dy, 1 - y0)) {
    return false;
  }
  const bool anyInside = previousInside || currentInside;
  // Ends at x = -1e20 and 1e20 around a window of 0 to 1 round both parameters to 0.5, although
  // the line crosses the whole window; such a case falls through to the crossing method. With an
  // end inside, a single point is a valid result.
  if (enter != leave || anyInside) {
    start = Map(x0 + dx * enter, y0 + dy * enter, plot);
    end = Map(x0 + dx * leave, y0 + dy * leave, plot);
    if (start.X != end.X || start.Y != end.Y || anyInside) return true;
  }
  return TryClipScatterOverflowSegment(start, end, previous, current, xScale, yScale, plot);
}

bool TryClipScatterOverflowSegment(OfficePoint& start, OfficePoint& end, OfficePoint previous,
                                   OfficePoint current, const ValueRange& xScale, const ValueRange& yScale,
                                   const PlotRectangle& plot) {
  start = end = {};
  // Scaled coordinates stay within -1 to 1, so du and dw can't exceed 2 in magnitude. The floor of
  // 1 avoids dividing by zero.
  const double sx = std::max({1.0, std::fabs(previous.X), std::fabs(current.X)});
  const double sy = std::max({1.0, std::fabs(previous.Y), std::fabs(current.Y)});
  const double u0 = previous.X / sx;
  const double du = current.X / sx - u0;
  const double w0 = previous.Y / sy;
  const double dw = current.Y / sy - w0;

  std::vector<OfficePoint> candidates;
  candidates.reserve(4);
  const auto addCandidate = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (x < xScale.Minimum || x > xScale.Maximum || y < yScale.Minimum || y > yScale.Maximum) return;
    candidates.push_back(
        {plot.Left + (x - xScale.Minimum) / (xScale.Maximum - xScale.Minimum) * plot.Width,
         plot.Top + (1 - (y - yScale.Minimum) / (yScale.Maximum - yScale.Minimum)) * plot.Height});
  };
  // A line with du of 0 never crosses the left and right edges at a single point, and its slope
  // would divide by zero; the same goes for dw below.
  if (du != 0) {
    const double slope = dw / du;
    for (double x : {xScale.Minimum, xScale.Maximum})
      addCandidate(x, ((x / sx) * slope + (w0 - slope * u0)) * sy);
  }
  if (dw != 0) {
    const double slope = du / dw;
    for (double y : {yScale.Minimum, yScale.Maximum})
      addCandidate(((y / sy) * slope + (u0 - w0 * slope)) * sx, y);
  }
  double best = 0;
  bool found = false;
  // A line through a corner yields that corner twice, so the farthest pair is taken rather than
  // the first two. A line that only touches a corner leaves best at 0 and is rejected.
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      const double ddx = candidates[j].X - candidates[i].X;
      const double ddy = candidates[j].Y - candidates[i].Y;
      const double distance = ddx * ddx + ddy * ddy;
      if (!found || distance > best) {
        best = distance;
        start = candidates[i];
        end = candidates[j];
        found = true;
      }
    }
  }
  return found && best > 0;
}

}  // namespace marlune::charts::render
