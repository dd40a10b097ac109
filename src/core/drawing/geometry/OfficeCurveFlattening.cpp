/*
 * Chooses how many chords a curve needs and generates the points of ellipses, arcs and rounded
 * rectangles. The segment counters work on sizes already multiplied by scale, while the points
 * stay in the caller's units. Ellipse and AppendArc both take their count from ArcSegments, and
 * RoundedRectangle joins four AppendArc calls.
 */
#include "core/drawing/geometry/OfficeCurveFlattening.h"

#include <algorithm>
#include <cmath>

#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/math/SaturatingConversion.h"

namespace marlune::core::drawing {
namespace {

constexpr double kPi = 3.141592653589793;

// Saturating before the clamp lets a huge count end at kMaxSegments instead of overflowing the
// conversion to int.
int ClampedCount(double count) noexcept {
  return static_cast<int>(std::clamp(math::SaturatingToInt64(std::ceil(count), 1), std::int64_t{1},
                                     std::int64_t{OfficeCurveFlattening::kMaxSegments}));
}

double Length(double x, double y) noexcept {
  return std::sqrt(x * x + y * y);
}

}  // namespace

int OfficeCurveFlattening::ArcSegments(double radius, double sweepRadians) noexcept {
  double sweep = std::fabs(sweepRadians);
  // The negated comparisons also catch NaN.
  if (!(radius > 0) || !(sweep > 0) || std::isinf(radius) || std::isinf(sweep)) return 1;
  // A chord spanning the angle step lies radius * (1 - cos(step / 2)) from its arc; setting that
  // to kTolerance gives this step. Radius 10 gives about 0.2 radians, hence 32 segments for a full
  // circle. Tiny radii skip acos, whose argument could fall below -1.
  double step = radius <= kTolerance ? kPi / 2 : 2 * std::acos(1 - kTolerance / radius);
  step = std::clamp(step, kPi / 720, kPi / 4);
  // The small subtraction stops rounding noise from adding a segment when the quotient is whole,
  // such as 8 for a full circle at the largest step.
  return ClampedCount(sweep / step - 1e-6);
}

int OfficeCurveFlattening::SegmentsForDeviation(double deviation) noexcept {
  if (!(deviation > 0)) return 1;
  // Cutting a curve into n equal parameter steps divides its deviation by n squared, hence the
  // root: a deviation of 1 gives sqrt(20) = 4.47, so 5 segments.
  return ClampedCount(std::sqrt(deviation / kTolerance));
}

int OfficeCurveFlattening::QuadraticSegments(OfficePoint p0, OfficePoint p1, OfficePoint p2,
                                             double scale) noexcept {
  // A quadratic strays from its chord by at most a quarter of this second difference.
  double d = Length(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y) * scale * 0.25;
  return SegmentsForDeviation(d);
}

int OfficeCurveFlattening::CubicSegments(OfficePoint p0, OfficePoint p1, OfficePoint p2, OfficePoint p3,
                                         double scale) noexcept {
  double first = Length(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y);
  double second = Length(p1.X - 2 * p2.X + p3.X, p1.Y - 2 * p2.Y + p3.Y);
  // The chord error is at most an eighth of the largest second derivative. For a cubic that
  // derivative is 6 times the larger second difference, and 6 / 8 = 0.75.
  return SegmentsForDeviation(std::max(first, second) * scale * 0.75);
}

std::vector<OfficePoint> OfficeCurveFlattening::Ellipse(double centerX, double centerY, double radiusX,
                                                        double radiusY, double scale) {
  // The floor of 8 keeps a closed outline even when ArcSegments answers 1 for an unusable radius.
  int n = std::max(8, ArcSegments(std::max(radiusX, radiusY) * scale, 2 * kPi));
  std::vector<OfficePoint> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double theta = i * 2 * kPi / n;
    points.push_back({centerX + radiusX * OfficeDeterministicTrig::Cos(theta),
                      centerY + radiusY * OfficeDeterministicTrig::Sin(theta)});
  }
  return points;
}

void OfficeCurveFlattening::AppendArc(std::vector<OfficePoint>& points, double centerX, double centerY,
                                      double radiusX, double radiusY, double startAngle, double endAngle,
                                      double scale) {
  double sweep = endAngle - startAngle;
  int n = ArcSegments(std::max(radiusX, radiusY) * scale, sweep);
  for (int i = 0; i <= n; ++i) {
    // Computed from i rather than by repeated addition, so rounding errors do not build up along
    // the arc.
    double theta = startAngle + i * sweep / n;
    points.push_back({centerX + radiusX * OfficeDeterministicTrig::Cos(theta),
                      centerY + radiusY * OfficeDeterministicTrig::Sin(theta)});
  }
}

std::vector<OfficePoint> OfficeCurveFlattening::RoundedRectangle(double x, double y, double width,
                                                                 double height, double radiusX,
                                                                 double radiusY, double scale) {
  double rx = std::max(0.0, std::min(radiusX, width / 2));
  double ry = std::max(0.0, std::min(radiusY, height / 2));
  std::vector<OfficePoint> points;
  if (rx > 0 && ry > 0) {
    // The corners run top right, bottom right, bottom left, top left. The straight sides are not
    // emitted: each is the gap between one arc's last point and the next arc's first. When a
    // radius is half the side, those two points coincide.
    AppendArc(points, x + width - rx, y + ry, rx, ry, -kPi / 2, 0, scale);
    AppendArc(points, x + width - rx, y + height - ry, rx, ry, 0, kPi / 2, scale);
    AppendArc(points, x + rx, y + height - ry, rx, ry, kPi / 2, kPi, scale);
    AppendArc(points, x + rx, y + ry, rx, ry, kPi, 3 * kPi / 2, scale);
    return points;
  }
  return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

}  // namespace marlune::core::drawing
