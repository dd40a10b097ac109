#pragma once

#include <vector>

#include "core/office/OfficePathCommand.h"
#include "core/office/OfficeTransform.h"

namespace marlune::core::drawing {

// Elliptical arcs as cubic Béziers, Bézier point lists, rotated-rectangle
// bounds and point rotation. Sines and cosines are the deterministic ones, so
// that the results are the same on every machine.
class OfficeGeometry {
 public:
  static constexpr int kMaxArcCubics = 4096;

  // `start` is where the arc begins (the path's current point), not the
  // centre; y grows downwards. Radii must be finite and positive, angles
  // finite; a sweep below 1e-9 gives no command.
  static std::vector<OfficePathCommand> CreateEllipticalArcCubicBezierCommands(OfficePoint start,
                                                                               double radiusX, double radiusY,
                                                                               double startRadians,
                                                                               double sweepRadians);
  // The derivative of the ellipse point at the angle.
  static OfficePoint CreateEllipseTangent(double radiusX, double radiusY, double angle) noexcept;
  // The points at t = i/segments for i = 1 … segments (the start is not emitted).
  static std::vector<OfficePoint> CreateQuadraticBezierPoints(int segments, OfficePoint start,
                                                              OfficePoint control, OfficePoint end);
  static std::vector<OfficePoint> CreateCubicBezierPoints(int segments, OfficePoint start,
                                                          OfficePoint control1, OfficePoint control2,
                                                          OfficePoint end);
  // Appending forms of the two lists above, for flatteners that build one contour.
  static void AppendQuadraticBezierPoints(std::vector<OfficePoint>& points, int segments, OfficePoint start,
                                          OfficePoint control, OfficePoint end);
  static void AppendCubicBezierPoints(std::vector<OfficePoint>& points, int segments, OfficePoint start,
                                      OfficePoint control1, OfficePoint control2, OfficePoint end);
  static OfficeTransform::Bounds GetRotatedRectangleBounds(double x, double y, double width, double height,
                                                           double angleDegrees, double centerX,
                                                           double centerY);
  static OfficePoint RotatePoint(OfficePoint point, double centerX, double centerY,
                                 double angleRadians) noexcept;
};

}  // namespace marlune::core::drawing
