/*
 * Measures command lists without flattening them. Bounds walks the commands with a current point
 * and a subpath start, and for curves adds the points where Extrema finds a coordinate turning.
 * The end point functions work on tangents instead: TryOpenMarkerEndpoints splits a path into
 * contours and asks TryOpenEndpoints about the open ones. Directions are plain differences of
 * points, not unit vectors.
 */
#include "core/drawing/geometry/OfficePathGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/drawing/geometry/OfficePathContour.h"

namespace marlune::core::drawing {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

void Include(OfficeTransform::Bounds& bounds, const OfficePoint& p) {
  bounds.minX = std::min(bounds.minX, p.X);
  bounds.minY = std::min(bounds.minY, p.Y);
  bounds.maxX = std::max(bounds.maxX, p.X);
  bounds.maxY = std::max(bounds.maxY, p.Y);
}

// A quadratic takes its end from p3 and does not read p2, so Bounds can pass the same four points
// for both curve kinds.
OfficePoint CurvePoint(bool isCubic, const OfficePoint& p0, const OfficePoint& p1, const OfficePoint& p2,
                       const OfficePoint& p3, double t) {
  const double u = 1 - t;
  if (!isCubic) {
    const double a = u * u, b = 2 * u * t, c = t * t;
    return {a * p0.X + b * p1.X + c * p3.X, a * p0.Y + b * p1.Y + c * p3.Y};
  }
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y};
}

bool IsZero(const OfficePoint& p) {
  return p.X == 0 && p.Y == 0;
}
OfficePoint Minus(const OfficePoint& a, const OfficePoint& b) {
  return {a.X - b.X, a.Y - b.Y};
}

}  // namespace

OfficeTransform::Bounds OfficePathGeometry::Bounds(std::span<const OfficePathCommand> commands) {
  OfficeTransform::Bounds bounds{kInfinity, kInfinity, -kInfinity, -kInfinity};
  OfficePoint current{0, 0};
  OfficePoint start{0, 0};
  bool drawn = false;
  for (const OfficePathCommand& command : commands) {
    switch (command.Kind()) {
      case OfficePathCommandKind::MoveTo:
        start = current = command.Point();
        // Cleared so that a MoveTo followed directly by a Close adds nothing to the bounds.
        drawn = false;
        break;
      case OfficePathCommandKind::Close:
        if (drawn) {
          Include(bounds, current);
          Include(bounds, start);
        }
        current = start;
        break;
      default: {
        Include(bounds, current);
        Include(bounds, command.Point());
        drawn = true;
        const bool cubic = command.Kind() == OfficePathCommandKind::CubicBezierTo;
        if (cubic || command.Kind() == OfficePathCommandKind::QuadraticBezierTo) {
          const OfficePoint& p1 = command.Control1();
          // Extrema reads the third value as the end of a quadratic, so the end point fills the
          // slot of the second control.
          const OfficePoint& p2 = cubic ? command.Control2() : command.Point();
          const OfficePoint& p3 = command.Point();
          for (double t : Extrema(cubic, current.X, p1.X, p2.X, p3.X)) {
            Include(bounds, CurvePoint(cubic, current, p1, p2, p3, t));
          }
          for (double t : Extrema(cubic, current.Y, p1.Y, p2.Y, p3.Y)) {
            Include(bounds, CurvePoint(cubic, current, p1, p2, p3, t));
          }
        }
        current = command.Point();
        break;
      }
    }
  }
  return bounds;
}

OfficePathGeometry::ExtremaList OfficePathGeometry::Extrema(bool isCubic, double p0, double p1, double p2,
                                                            double p3) noexcept {
  // Solves a*t^2 + b*t + c = 0, the derivative up to a constant factor; a stays 0 for a quadratic.
  // The values 0, 10, 0 scale to 0, 1, 0, so b = -2, c = 1 and t = 0.5.
  ExtremaList list;
  // Dividing by the largest magnitude leaves the roots where they are and keeps the squares in
  // disc from overflowing.
  const double s = std::max({std::fabs(p0), std::fabs(p1), std::fabs(p2), std::fabs(p3)});
  if (!(s > 0)) return list;
  p0 /= s;
  p1 /= s;
  p2 /= s;
  p3 /= s;
  double b = p0 - 2 * p1 + p2;
  double a = 0;
  if (isCubic) {
    a = 3 * p1 - p0 - 3 * p2 + p3;
    b = 2 * b;
  }
  const double c = p1 - p0;
  auto yield = [&list](double t) {
    // The ends are left out because Bounds includes both end points itself.
    if (t > 0 && t < 1) list.Values[static_cast<std::size_t>(list.Count++)] = t;
  };
  if (a != 0) {
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return list;
    // Choosing the sign that adds to b avoids subtracting two nearly equal numbers; the other root
    // follows from the product of the roots, c / a. A double root is listed twice: the cubic 0, 1,
    // 0, 1 gives 0.5 and 0.5.
    const double q = b >= 0 ? -0.5 * (b + std::sqrt(disc)) : -0.5 * (b - std::sqrt(disc));
    yield(q / a);
    if (q != 0) yield(c / q);
  } else if (b != 0) {
    yield(-c / b);
  }
  return list;
}

bool OfficePathGeometry::TryOpenEndpoints(std::span<const OfficePathCommand> commands, OfficePoint& start,
                                          OfficePoint& endDirection, OfficePoint& end,
                                          OfficePoint& startDirection) {
  // A false return can leave some of these filled in, for example start when a Close follows, so
  // the values count only on true.
  start = endDirection = end = startDirection = OfficePoint{};
  if (commands.empty() || commands[0].Kind() != OfficePathCommandKind::MoveTo) return false;
  start = commands[0].Point();
  OfficePoint current = start;
  bool haveStart = false;
  for (std::size_t i = 1; i < commands.size(); ++i) {
    const OfficePathCommand& command = commands[i];
    if (command.Kind() == OfficePathCommandKind::MoveTo || command.Kind() == OfficePathCommandKind::Close) {
      return false;
    }
    const OfficePoint& p = command.Point();
    const bool cubic = command.Kind() == OfficePathCommandKind::CubicBezierTo;
    const bool curve = cubic || command.Kind() == OfficePathCommandKind::QuadraticBezierTo;
    const OfficePoint first = curve ? command.Control1() : p;
    const OfficePoint last = cubic ? command.Control2() : first;
    OfficePoint startCandidate = Minus(first, current);
    // A control point lying on the start gives no direction, so the next point is tried: a cubic
    // from (0,0) with controls (0,0) and (4,0) leaves along (4,0).
    if (IsZero(startCandidate) && cubic) startCandidate = Minus(command.Control2(), current);
    if (IsZero(startCandidate)) startCandidate = Minus(p, current);
    OfficePoint endCandidate = Minus(last, p);
    if (IsZero(endCandidate) && cubic) endCandidate = Minus(command.Control1(), p);
    if (IsZero(endCandidate)) endCandidate = Minus(current, p);
    if (!haveStart && !IsZero(startCandidate)) {
      startDirection = startCandidate;
      haveStart = true;
    }
    // A zero-length last segment keeps the direction found before it.
    if (!IsZero(endCandidate)) endDirection = endCandidate;
    end = p;
    current = p;
  }
  return haveStart && !IsZero(endDirection);
}

bool OfficePathGeometry::TryOpenMarkerEndpoints(std::span<const OfficePathCommand> commands,
                                                OfficePoint& start, OfficePoint& endDirection,
                                                OfficePoint& end, OfficePoint& startDirection) {
  start = endDirection = end = startDirection = OfficePoint{};
  bool found = false;
  for (const OfficePathContour& contour : OfficePathContour::Split(commands)) {
    if (contour.IsClosed()) continue;
    OfficePoint s, sd, e, ed;
    // Contours without a direction, such as a lone MoveTo, are passed over. With open contours A
    // to B and C to D around a closed one, the result starts at A and ends at D.
    if (!TryOpenEndpoints(contour.Commands(), s, ed, e, sd)) continue;
    if (!found) {
      start = s;
      startDirection = sd;
      found = true;
    }
    end = e;
    endDirection = ed;
  }
  return found;
}

}  // namespace marlune::core::drawing
