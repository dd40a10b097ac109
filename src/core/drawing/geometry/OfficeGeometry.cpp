/*
 * Converts elliptical arcs to cubic Bézier commands, samples Bézier curves into points and rotates
 * points and rectangles. The arc builder recovers the centre from the start point, splits the
 * sweep into equal pieces and takes the handle directions from CreateEllipseTangent. The Create
 * forms of the samplers wrap the Append forms, and the bounds are built on RotatePoint. Nothing is
 * kept between calls.
 */
#include "core/drawing/geometry/OfficeGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"

namespace marlune::core::drawing {
namespace {

constexpr double kPi = 3.141592653589793;
using Trig = OfficeDeterministicTrig;

void RequirePositiveSegments(int segments) {
  if (segments <= 0) throw ArgumentOutOfRangeError("segments", "Curve segment count must be positive.");
}

}  // namespace

std::vector<OfficePathCommand> OfficeGeometry::CreateEllipticalArcCubicBezierCommands(
    OfficePoint start, double radiusX, double radiusY, double startRadians, double sweepRadians) {
  if (!std::isfinite(radiusX) || !std::isfinite(radiusY) || radiusX <= 0 || radiusY <= 0) {
    throw ArgumentOutOfRangeError("radiusX", "Arc radii must be positive finite values.");
  }
  if (!std::isfinite(startRadians) || !std::isfinite(sweepRadians)) {
    throw ArgumentOutOfRangeError("startRadians", "Arc angles must be finite values.");
  }
  std::vector<OfficePathCommand> commands;
  if (std::fabs(sweepRadians) < 1e-9) return commands;
  // Solves the ellipse equation for the centre: a start of (10, 0) at angle 0 with radiusX 10 puts
  // it at (0, 0).
  double centerX = start.X - radiusX * Trig::Cos(startRadians);
  double centerY = start.Y - radiusY * Trig::Sin(startRadians);
  // No piece spans more than a quarter turn, because one cubic follows a longer arc poorly; a
  // sweep of 200° becomes 3 pieces. The count stays a double until it has passed the limit, since
  // a huge sweep would overflow int.
  double count = std::ceil(std::fabs(sweepRadians) / (kPi / 2));
  if (count > kMaxArcCubics) {
    throw ArgumentOutOfRangeError("sweepRadians", "Arc sweeps cannot require more than " +
                                                      std::to_string(kMaxArcCubics) + " cubic segments.");
  }
  int n = std::max(1, static_cast<int>(count));
  double delta = sweepRadians / n;
  // Handle length as a multiple of the tangent, about 0.5523 for a quarter turn. A negative sweep
  // makes it negative too, which points the handles the other way without a special case.
  double k = 4.0 / 3.0 * std::tan(delta / 4);
  commands.reserve(static_cast<std::size_t>(n));
  double theta0 = startRadians;
  for (int i = 0; i < n; ++i) {
    double theta1 = theta0 + delta;
    OfficePoint p0{centerX + radiusX * Trig::Cos(theta0), centerY + radiusY * Trig::Sin(theta0)};
    OfficePoint p1{centerX + radiusX * Trig::Cos(theta1), centerY + radiusY * Trig::Sin(theta1)};
    OfficePoint t0 = CreateEllipseTangent(radiusX, radiusY, theta0);
    OfficePoint t1 = CreateEllipseTangent(radiusX, radiusY, theta1);
    // Only the two handles and the end point are stored, so the path must already stand at start
    // when these commands are appended.
    commands.push_back(OfficePathCommand::CubicBezierTo(p0.X + k * t0.X, p0.Y + k * t0.Y, p1.X - k * t1.X,
                                                        p1.Y - k * t1.Y, p1.X, p1.Y));
    theta0 = theta1;
  }
  return commands;
}

// The vector carries the radii, so the arc builder can scale it by a single factor on both axes:
// radii 20 and 10 at angle 0 give (0, 10).
OfficePoint OfficeGeometry::CreateEllipseTangent(double radiusX, double radiusY, double angle) noexcept {
  return {-radiusX * Trig::Sin(angle), radiusY * Trig::Cos(angle)};
}

void OfficeGeometry::AppendQuadraticBezierPoints(std::vector<OfficePoint>& points, int segments,
                                                 OfficePoint start, OfficePoint control, OfficePoint end) {
  // Checked before anything is appended, so a rejected count leaves points unchanged.
  RequirePositiveSegments(segments);
  // Starting at 1 lets curves be chained in one contour without repeating the joints. At i =
  // segments, t is exactly 1 and the point is end itself. From (0, 0) by control (1, 2) to (2, 0),
  // two segments give (1, 1) and (2, 0).
  for (int i = 1; i <= segments; ++i) {
    double t = static_cast<double>(i) / segments;
    double u = 1 - t;
    double a = u * u;
    double b = 2 * u * t;
    double c = t * t;
    points.push_back({a * start.X + b * control.X + c * end.X, a * start.Y + b * control.Y + c * end.Y});
  }
}

void OfficeGeometry::AppendCubicBezierPoints(std::vector<OfficePoint>& points, int segments,
                                             OfficePoint start, OfficePoint control1, OfficePoint control2,
                                             OfficePoint end) {
  RequirePositiveSegments(segments);
  for (int i = 1; i <= segments; ++i) {
    double t = static_cast<double>(i) / segments;
    // The four weights below are the Bernstein polynomials and add up to 1; at t = 0.5 they are
    // 1/8, 3/8, 3/8 and 1/8.
    double u = 1 - t;
    double a = u * u * u;
    double b = 3 * u * u * t;
    double c = 3 * u * t * t;
    double d = t * t * t;
    points.push_back({a * start.X + b * control1.X + c * control2.X + d * end.X,
                      a * start.Y + b * control1.Y + c * control2.Y + d * end.Y});
  }
}

std::vector<OfficePoint> OfficeGeometry::CreateQuadraticBezierPoints(int segments, OfficePoint start,
                                                                     OfficePoint control, OfficePoint end) {
  std::vector<OfficePoint> points;
  AppendQuadraticBezierPoints(points, segments, start, control, end);
  return points;
}

std::vector<OfficePoint> OfficeGeometry::CreateCubicBezierPoints(int segments, OfficePoint start,
                                                                 OfficePoint control1, OfficePoint control2,
                                                                 OfficePoint end) {
  std::vector<OfficePoint> points;
  AppendCubicBezierPoints(points, segments, start, control1, control2, end);
  return points;
}

OfficeTransform::Bounds OfficeGeometry::GetRotatedRectangleBounds(double x, double y, double width,
                                                                  double height, double angleDegrees,
                                                                  double centerX, double centerY) {
  // This limit is in degrees and RotatePoint's is in radians, so angles a little above it still
  // reach the loop but leave the corners unrotated.
  if (std::fabs(angleDegrees) <= 1e-6) return {x, y, x + width, y + height};
  double angle = angleDegrees * kPi / 180;
  const OfficePoint corners[] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  // The inverted infinite box is replaced by the first corner. The four corners suffice, since the
  // extremes of a rotated rectangle lie on them: 4 x 2 at the origin, turned 90° about (2, 1),
  // spans about 1 to 3 in x and -1 to 3 in y.
  OfficeTransform::Bounds bounds{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const OfficePoint& corner : corners) {
    OfficePoint p = RotatePoint(corner, centerX, centerY, angle);
    bounds.minX = std::min(bounds.minX, p.X);
    bounds.minY = std::min(bounds.minY, p.Y);
    bounds.maxX = std::max(bounds.maxX, p.X);
    bounds.maxY = std::max(bounds.maxY, p.Y);
  }
  return bounds;
}

// With y growing downwards a positive angle turns clockwise on screen: (1, 0) turned 90° about the
// origin lands at about (0, 1), below it.
OfficePoint OfficeGeometry::RotatePoint(OfficePoint point, double centerX, double centerY,
                                        double angleRadians) noexcept {
  // Returning the point as it is spares a near-zero rotation the rounding of subtracting and
  // re-adding the centre.
  if (std::fabs(angleRadians) < 1e-6) return point;
  double cosine = Trig::Cos(angleRadians);
  double sine = Trig::Sin(angleRadians);
  double dx = point.X - centerX;
  double dy = point.Y - centerY;
  return {centerX + dx * cosine - dy * sine, centerY + dx * sine + dy * cosine};
}

}  // namespace marlune::core::drawing
