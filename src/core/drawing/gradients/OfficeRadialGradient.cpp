/*
 * Builds radial gradients between two circles or ellipses and finds the ratio at a point.
 * UnboundedRatio maps the point back through the inverse transform and solves for the circle
 * through it; SampleRatio then folds that ratio into 0 to 1 by the spread mode, or returns NaN
 * where it has none to give. TransformCoordinates leaves centres and radii alone and only extends
 * the stored matrix pair. Modified copies share the stop list unless the stops themselves change.
 */
#include "core/drawing/gradients/OfficeRadialGradient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Errors.h"
#include "core/math/NanMinMax.h"
#include "core/office/colors/OfficeGradientColors.h"

namespace marlune::core::drawing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

void RequireFiniteCoordinate(double value, const char* name) {
  if (!std::isfinite(value))
    throw ArgumentOutOfRangeError(name, "Radial gradient coordinates must be finite values.");
}

void RequireRadius(double value, const char* name) {
  if (!std::isfinite(value) || value < 0) {
    throw ArgumentOutOfRangeError(name, "Radial gradient radii must be finite non-negative values.");
  }
}

}  // namespace

OfficeRadialGradient::OfficeRadialGradient(std::span<const OfficeGradientStop> stops, double startX,
                                           double startY, double startRadius, double endX, double endY,
                                           double endRadius) {
  RequireFiniteCoordinate(startX, "startX");
  RequireFiniteCoordinate(startY, "startY");
  RequireFiniteCoordinate(endX, "endX");
  RequireFiniteCoordinate(endY, "endY");
  RequireRadius(startRadius, "startRadius");
  RequireRadius(endRadius, "endRadius");
  if (startX == endX && startY == endY && startRadius == endRadius) {
    throw ArgumentError("Radial gradient start and end circles must be different.");
  }
  stops_ = ValidateGradientStops(stops, "radial");
  startX_ = startX;
  startY_ = startY;
  startRadiusX_ = startRadiusY_ = startRadius;
  endX_ = endX;
  endY_ = endY;
  endRadiusX_ = endRadiusY_ = endRadius;
}

OfficeRadialGradient::OfficeRadialGradient(std::span<const OfficeGradientStop> stops, double startX,
                                           double startY, double startRadiusX, double startRadiusY,
                                           double endX, double endY, double endRadiusX, double endRadiusY) {
  RequireFiniteCoordinate(startX, "startX");
  RequireFiniteCoordinate(startY, "startY");
  RequireFiniteCoordinate(endX, "endX");
  RequireFiniteCoordinate(endY, "endY");
  RequireRadius(startRadiusX, "startRadiusX");
  RequireRadius(startRadiusY, "startRadiusY");
  RequireRadius(endRadiusX, "endRadiusX");
  RequireRadius(endRadiusY, "endRadiusY");
  if (!(endRadiusX > 0))
    throw ArgumentOutOfRangeError("endRadiusX", "Radial gradient end ellipse radii must be positive.");
  if (!(endRadiusY > 0))
    throw ArgumentOutOfRangeError("endRadiusY", "Radial gradient end ellipse radii must be positive.");
  // UnboundedRatio scales each axis by its own radius but takes the start radius and growth from x
  // alone, which holds only when both ellipses have the same shape: start 2 by 1 with end 4 by 2
  // gives 0.5 on both axes.
  if ((startRadiusX > 0 || startRadiusY > 0) &&
      std::fabs(startRadiusX / endRadiusX - startRadiusY / endRadiusY) > 1e-7) {
    throw ArgumentError("Radial gradient start and end ellipses must use the same aspect ratio.");
  }
  if (startX == endX && startY == endY && startRadiusX == endRadiusX && startRadiusY == endRadiusY) {
    throw ArgumentError("Radial gradient start and end ellipses must be different.");
  }
  stops_ = ValidateGradientStops(stops, "radial");
  startX_ = startX;
  startY_ = startY;
  startRadiusX_ = startRadiusX;
  startRadiusY_ = startRadiusY;
  endX_ = endX;
  endY_ = endY;
  endRadiusX_ = endRadiusX;
  endRadiusY_ = endRadiusY;
}

// The average depends on the stops and the interpolation, so a copy that changes either must call
// this afterwards; without the boundary flag it does nothing.
void OfficeRadialGradient::RefreshSpreadAverage() {
  if (svgBoundarySpreadAverage_) spreadAverage_ = OfficeGradientColors::Average(*stops_, interpolation_);
}

OfficeRadialGradient OfficeRadialGradient::WithStops(std::span<const OfficeGradientStop> stops) const {
  OfficeRadialGradient copy = *this;
  copy.stops_ = ValidateGradientStops(stops, "radial");
  copy.RefreshSpreadAverage();
  return copy;
}

OfficeRadialGradient OfficeRadialGradient::WithColorInterpolation(
    OfficeGradientColorInterpolation interpolation) const {
  ValidateGradientColorInterpolation(interpolation);
  OfficeRadialGradient copy = *this;
  copy.interpolation_ = interpolation;
  copy.RefreshSpreadAverage();
  return copy;
}

OfficeRadialGradient OfficeRadialGradient::WithSpreadMode(OfficeGradientSpreadMode spreadMode) const {
  if (spreadMode != OfficeGradientSpreadMode::Pad && spreadMode != OfficeGradientSpreadMode::Repeat &&
      spreadMode != OfficeGradientSpreadMode::Reflect) {
    throw ArgumentOutOfRangeError("spreadMode", "Unsupported gradient spread mode.");
  }
  OfficeRadialGradient copy = *this;
  copy.spreadMode_ = spreadMode;
  return copy;
}

OfficeRadialGradient OfficeRadialGradient::WithSvgBoundarySpreadAverage() const {
  OfficeRadialGradient copy = *this;
  copy.svgBoundarySpreadAverage_ = true;
  copy.RefreshSpreadAverage();
  return copy;
}

// Unless the focus lies strictly inside the end ellipse, restates the gradient in units of that
// ellipse, running from the unit circle down to a point at the focus; the start radius is dropped.
// The zero end radius sends UnboundedRatio down its focal branch, where the smallest non-negative
// solution wins.
OfficeRadialGradient OfficeRadialGradient::WithFirstIntersection() const {
  const double a = (startX_ - endX_) / endRadiusX_;
  const double b = (startY_ - endY_) / endRadiusY_;
  if (a * a + b * b < 1) return *this;
  std::vector<OfficeGradientStop> reversed;
  reversed.reserve(stops_->size());
  // Swapping the ends means reading the stops backwards: offsets 0, 0.25, 1 become 0, 0.75, 1,
  // still in order.
  for (auto it = stops_->rbegin(); it != stops_->rend(); ++it)
    reversed.emplace_back(1 - it->Offset(), it->Color());
  OfficeRadialGradient unit(reversed, 0, 0, 1, a, b, 0);
  const OfficeTransform toEnd(endRadiusX_, 0, 0, endRadiusY_, endX_, endY_);
  OfficeRadialGradient result = unit.TransformCoordinates(toEnd.Then(transform_));
  result.interpolation_ = interpolation_;
  result.spreadMode_ = spreadMode_;
  result.fromSvg_ = fromSvg_;
  result.firstIntersection_ = true;
  return result;
}

OfficeRadialGradient OfficeRadialGradient::TransformCoordinates(const OfficeTransform& transform) const {
  // The new transform applies after the one already held; both matrices are replaced together
  // because sampling reads only the inverse.
  const OfficeTransform combined = transform_.Then(transform);
  OfficeTransform inverse;
  if (!combined.TryInvert(inverse)) {
    throw ArgumentError("Radial gradient coordinate transform must be invertible.", "transform");
  }
  OfficeRadialGradient copy = *this;
  copy.transform_ = combined;
  copy.inverseTransform_ = inverse;
  return copy;
}

std::optional<OfficeColor> OfficeRadialGradient::OutsideColor() const {
  // The stops are reversed here, so back() is the source's first colour and front() its last;
  // SampleRatio's fallback of 1 or 0 must pick the same stops.
  if (firstIntersection_) {
    return spreadMode_ == OfficeGradientSpreadMode::Reflect ? stops_->back().Color()
                                                            : stops_->front().Color();
  }
  if (svgBoundarySpreadAverage_ && spreadMode_ != OfficeGradientSpreadMode::Pad) return spreadAverage_;
  return std::nullopt;
}

double OfficeRadialGradient::UnboundedRatio(double x, double y) const {
  const OfficePoint p = inverseTransform_.TransformPoint({x, y});
  const double u = std::max(1e-7, std::max(startRadiusX_, endRadiusX_));
  const double o = std::max(1e-7, std::max(startRadiusY_, endRadiusY_));
  // A gradient shrinking to a point is solved from that point outwards, with v at 0, and the
  // answer is flipped back by 1 - t.
  const bool focal = endRadiusX_ == 0 && endRadiusY_ == 0;
  const double v = focal ? 0 : startRadiusX_ / u;
  const double cx = focal ? endX_ : startX_;
  const double cy = focal ? endY_ : startY_;
  const double s = focal ? -1 : 1;
  const double dx = (endX_ - startX_) / u * s;
  const double dy = (endY_ - startY_) / o * s;
  const double dr = (endRadiusX_ - startRadiusX_) / u * s;
  const double qx = (p.X - cx) / u;
  const double qy = (p.Y - cy) / o;
  // Coefficients of |q - d t|² = (v + dr t)². With no transform, both centres at (0, 0), radii 0
  // and 10 and the point (5, 0): a = -1, b = 0, c = 0.25, roots 0.5 and -0.5; the second would
  // need a negative radius, so the ratio is 0.5.
  const double a = dx * dx + dy * dy - dr * dr;
  const double b = -2 * (dx * qx + dy * qy + v * dr);
  const double c = qx * qx + qy * qy - v * v;
  auto usable = [&](double t) { return v + dr * t >= 0; };
  auto result = [focal](double t) { return focal ? 1 - t : t; };
  if (a != 0) {
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return kNaN;
    // Giving the square root the sign of b avoids subtracting nearly equal numbers; the other root
    // follows from t1 * t2 = c / a.
    const double q = b >= 0 ? -0.5 * (b + std::sqrt(disc)) : -0.5 * (b - std::sqrt(disc));
    const double t1 = q / a;
    const double t2 = q == 0 ? 0 : c / q;
    const bool use1 = usable(t1);
    const bool use2 = usable(t2);
    if (!use1 && !use2) return kNaN;
    if (use1 != use2) return result(use1 ? t1 : t2);
    // The larger ratio wins; a focal t is flipped afterwards, so its minimum is the same choice.
    return result(focal ? std::min(t1, t2) : std::max(t1, t2));
  }
  // With b and c both 0 every t fits, so the largest ratio with a non-negative radius is taken: 1
  // at the focal point, the t where a shrinking radius reaches 0, or infinity.
  if (b == 0) {
    if (c != 0) return kNaN;
    if (focal) return 1;
    return dr < 0 ? -v / dr : kInfinity;
  }
  const double t = -c / b;
  if (!usable(t)) return kNaN;
  return result(t);
}

double OfficeRadialGradient::SampleRatio(double x, double y) const {
  const double t = UnboundedRatio(x, y);
  if (std::isnan(t)) {
    if (firstIntersection_) return spreadMode_ == OfficeGradientSpreadMode::Reflect ? 1 : 0;
    return kNaN;
  }
  if (svgBoundarySpreadAverage_ && spreadMode_ != OfficeGradientSpreadMode::Pad && std::isinf(t)) return kNaN;
  if (spreadMode_ == OfficeGradientSpreadMode::Pad || std::isinf(t)) return std::clamp(t, 0.0, 1.0);
  if (spreadMode_ == OfficeGradientSpreadMode::Repeat) {
    // -0.25 gives 0.75. Reversed stops run the cycle backwards, so a whole number belongs to 1,
    // the source's first colour, instead of 0.
    const double f = t - std::floor(t);
    return firstIntersection_ && f == 0 ? 1 : f;
  }
  // The pattern repeats every 2: 1.3 gives 0.7, and -0.25 becomes 1.75, then 0.25.
  double m = std::fmod(t, 2.0);
  if (m < 0) m += 2;
  return m > 1 ? 2 - m : m;
}

// Counts the whole gradient lengths needed to reach the points, at least 1 even for an empty span,
// for a gradient starting from a point. On false, cycles is 0.
bool OfficeRadialGradient::TryGetSpreadCycles(std::span<const OfficePoint> points, bool allowOutsideFocus,
                                              bool evenCycles, int maxCycles, int& cycles) const {
  cycles = 0;
  if (startRadiusX_ != 0 || startRadiusY_ != 0) return false;
  const double fx = (startX_ - endX_) / endRadiusX_;
  const double fy = (startY_ - endY_) / endRadiusY_;
  const double l = fx * fx + fy * fy - 1;
  const bool inside = l < 0;
  const bool outside = l > 0;
  if (!inside && !allowOutsideFocus) return false;
  double best = 1;
  double limit = 1;
  for (const OfficePoint& point : points) {
    double f;
    if (inside) {
      f = UnboundedRatio(point.X, point.Y);
    } else {
      const OfficePoint q = inverseTransform_.TransformPoint(point);
      const double vx = (q.X - startX_) / endRadiusX_;
      const double vy = (q.Y - startY_) / endRadiusY_;
      const double squared = vx * vx + vy * vy;
      const double a = 2 * (vx * fx + vy * fy);
      // An outside focus gives l t² + a t + squared = 0; when its roots are real and positive,
      // sqrt(squared / l) and -2 squared / a are both upper bounds for the smaller one. With the
      // focus at (2, 0) and v = (-3, 0): l = 3, a = -12, squared = 9, roots 1 and 3, bounds 1.73
      // and 1.5, so 2 cycles.
      limit = a < 0 ? std::max(limit, -2 * squared / a) : kInfinity;
      if (outside) {
        f = std::sqrt(squared / l);
      } else {
        if (a >= 0) return false;
        f = -squared / a;
      }
    }
    best = math::NanMax(best, f);
  }
  const double e = outside ? std::min(best, limit) : best;
  double n = std::ceil(e);
  // Comes before the limit test: 3 becomes 4 and is then refused for a maxCycles of 3.
  if (evenCycles && !inside && std::fmod(n, 2.0) == 1) n += 1;
  if (!std::isfinite(n) || n > maxCycles) return false;
  cycles = static_cast<int>(n);
  return true;
}

}  // namespace marlune::core::drawing
