#pragma once

#include <vector>

#include "core/office/OfficePoint.h"

namespace marlune::core::drawing {

// How finely curves are cut into chords: at most 0.05 device units between a
// curve and its chords, and never more than 2,048 segments per curve, so the
// point count of any flattened path stays predictable. `scale` is the factor
// from the given units to device units (the flattening density).
class OfficeCurveFlattening {
 public:
  static constexpr double kTolerance = 0.05;
  static constexpr int kMaxSegments = 2048;

  // 1 for a radius or sweep that is not positive or not finite.
  static int ArcSegments(double radius, double sweepRadians) noexcept;
  // 1 for a deviation that is not positive (or NaN).
  static int SegmentsForDeviation(double deviation) noexcept;
  static int QuadraticSegments(OfficePoint p0, OfficePoint p1, OfficePoint p2, double scale) noexcept;
  static int CubicSegments(OfficePoint p0, OfficePoint p1, OfficePoint p2, OfficePoint p3,
                           double scale) noexcept;

  // Closed point lists: the first point is not repeated at the end.
  static std::vector<OfficePoint> Ellipse(double centerX, double centerY, double radiusX, double radiusY,
                                          double scale);
  static std::vector<OfficePoint> RoundedRectangle(double x, double y, double width, double height,
                                                   double radiusX, double radiusY, double scale);
  // Appends the arc's points, both ends included; angles in radians, y down.
  static void AppendArc(std::vector<OfficePoint>& points, double centerX, double centerY, double radiusX,
                        double radiusY, double startAngle, double endAngle, double scale);
};

}  // namespace marlune::core::drawing
