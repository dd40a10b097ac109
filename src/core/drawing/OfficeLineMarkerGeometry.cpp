/*
 * Finds the two ends of a line or open path with their outward directions, and turns one such end
 * and a marker into outline points. Directions may have any length, because the contour step
 * normalises them before it builds the outline from the tip backwards.
 */
#include "core/drawing/OfficeLineMarkerGeometry.h"

#include <cmath>

#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/drawing/geometry/OfficePathGeometry.h"

namespace marlune::core::drawing {
namespace {

constexpr double kPi = 3.141592653589793;

OfficePoint Along(OfficePoint from, OfficePoint direction, double distance) {
  return {from.X + distance * direction.X, from.Y + distance * direction.Y};
}

}  // namespace

bool OfficeLineMarkerGeometry::TryEndpoints(const OfficeShape& shape, OfficePoint& start,
                                            OfficePoint& startDirection, OfficePoint& end,
                                            OfficePoint& endDirection) {
  // Cleared first and filled only on success, so each false return leaves zeros.
  start = startDirection = end = endDirection = OfficePoint{};
  if (shape.Kind() == OfficeShapeKind::Line) {
    if (shape.Points().size() < 2) return false;
    const OfficePoint s = shape.Points().front();
    const OfficePoint e = shape.Points().back();
    // Only the first and last points count. From (0, 0) to (10, 0) the start direction is (-10, 0)
    // and the end direction (10, 0); coinciding ends have no direction.
    const OfficePoint sd{s.X - e.X, s.Y - e.Y};
    if (sd.X == 0 && sd.Y == 0) return false;
    start = s;
    end = e;
    startDirection = sd;
    endDirection = {e.X - s.X, e.Y - s.Y};
    return true;
  }
  if (shape.Kind() != OfficeShapeKind::Path) return false;
  OfficePoint s, intoFromEnd, e, intoFromStart;
  if (!OfficePathGeometry::TryOpenMarkerEndpoints(shape.PathCommands(), s, intoFromEnd, e, intoFromStart)) {
    return false;
  }
  start = s;
  end = e;
  // The path's directions point into it, so they are negated to point outwards.
  startDirection = {-intoFromStart.X, -intoFromStart.Y};
  endDirection = {-intoFromEnd.X, -intoFromEnd.Y};
  return true;
}

std::vector<OfficePoint> OfficeLineMarkerGeometry::CreateContour(const OfficeLineMarker* marker,
                                                                 OfficePoint tip, OfficePoint direction) {
  if (marker == nullptr || marker->Kind() == OfficeLineMarkerKind::None) return {};
  const double len = std::sqrt(direction.X * direction.X + direction.Y * direction.Y);
  // The negated comparison also rejects a NaN length.
  if (!(len > 0) || !std::isfinite(len)) return {};
  const OfficePoint u{direction.X / len, direction.Y / len};
  // The unit normal, u turned by a quarter. For tip (10, 0), direction (1, 0), length 4 and width
  // 2, base is (6, 0), left (6, 1) and right (6, -1).
  const OfficePoint n{-u.Y, u.X};
  const double l = marker->Length();
  const double h = 0.5 * marker->Width();
  const OfficePoint base = Along(tip, u, -l);
  const OfficePoint left = Along(base, n, h);
  const OfficePoint right = Along(base, n, -h);
  switch (marker->Kind()) {
    case OfficeLineMarkerKind::Stealth:
      // The third point is the notch in the back edge, at (7.52, 0) in the example above.
      return {tip, left, Along(tip, u, -0.62 * l), right};
    case OfficeLineMarkerKind::Diamond: {
      const OfficePoint half = Along(tip, u, -0.5 * l);
      return {tip, Along(half, n, h), base, Along(half, n, -h)};
    }
    case OfficeLineMarkerKind::Oval:
      // Centred half a length behind the tip, so that the first oval point falls on the tip.
      return CreateOvalContour(Along(tip, u, -0.5 * l), u, n, 0.5 * l, h);
    case OfficeLineMarkerKind::Arrow:
      // The tip stands in the middle because this outline stays open and is stroked from wing to
      // wing.
      return {left, tip, right};
    default:
      return {tip, left, right};
  }
}

std::vector<OfficePoint> OfficeLineMarkerGeometry::CreateOvalContour(OfficePoint center, OfficePoint u,
                                                                     OfficePoint n, double alongU,
                                                                     double acrossN) {
  std::vector<OfficePoint> points;
  points.reserve(kOvalPoints);
  for (int i = 0; i < kOvalPoints; ++i) {
    // Steps of 15 degrees; the first point is not repeated at the end, so closing the outline is
    // left to the painter.
    const double t = i * 2 * kPi / kOvalPoints;
    const double c = OfficeDeterministicTrig::Cos(t) * alongU;
    const double s = OfficeDeterministicTrig::Sin(t) * acrossN;
    points.push_back({center.X + c * u.X + s * n.X, center.Y + c * u.Y + s * n.Y});
  }
  return points;
}

}  // namespace marlune::core::drawing
