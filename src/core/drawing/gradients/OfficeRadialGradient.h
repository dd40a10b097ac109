#pragma once

#include <optional>
#include <span>

#include "core/drawing/gradients/OfficeGradientSpreadMode.h"
#include "core/drawing/gradients/OfficeGradientStopList.h"
#include "core/office/OfficeTransform.h"

namespace marlune::core::drawing {

// An immutable radial gradient between a start and an end circle or ellipse
// (the focal point when the start radii are zero), with a transform from
// gradient space to paint space. Copies share the stop list; every With…
// operation returns a modified copy.
class OfficeRadialGradient {
 public:
  OfficeRadialGradient(std::span<const OfficeGradientStop> stops, double startX, double startY,
                       double startRadius, double endX, double endY, double endRadius);
  OfficeRadialGradient(std::span<const OfficeGradientStop> stops, double startX, double startY,
                       double startRadiusX, double startRadiusY, double endX, double endY, double endRadiusX,
                       double endRadiusY);

  double StartX() const noexcept { return startX_; }
  double StartY() const noexcept { return startY_; }
  double StartRadius() const noexcept { return startRadiusX_; }
  double StartRadiusX() const noexcept { return startRadiusX_; }
  double StartRadiusY() const noexcept { return startRadiusY_; }
  double EndX() const noexcept { return endX_; }
  double EndY() const noexcept { return endY_; }
  double EndRadius() const noexcept { return endRadiusX_; }
  double EndRadiusX() const noexcept { return endRadiusX_; }
  double EndRadiusY() const noexcept { return endRadiusY_; }
  const std::vector<OfficeGradientStop>& Stops() const noexcept { return *stops_; }
  OfficeGradientColorInterpolation Interpolation() const noexcept { return interpolation_; }
  OfficeGradientSpreadMode SpreadMode() const noexcept { return spreadMode_; }
  bool FromSvg() const noexcept { return fromSvg_; }
  bool FirstIntersection() const noexcept { return firstIntersection_; }
  bool SvgBoundarySpreadAverage() const noexcept { return svgBoundarySpreadAverage_; }
  // Gradient space to paint space, and back.
  const OfficeTransform& Transform() const noexcept { return transform_; }
  const OfficeTransform& InverseTransform() const noexcept { return inverseTransform_; }

  OfficeRadialGradient WithStops(std::span<const OfficeGradientStop> stops) const;
  OfficeRadialGradient WithColorInterpolation(OfficeGradientColorInterpolation interpolation) const;
  OfficeRadialGradient WithSpreadMode(OfficeGradientSpreadMode spreadMode) const;
  OfficeRadialGradient WithSvgBoundarySpreadAverage() const;
  // Paints only the first intersection of the cone: a start centre outside
  // the end ellipse becomes a focal gradient from the end ellipse inwards.
  // A start centre inside the end ellipse gives an equal copy.
  OfficeRadialGradient WithFirstIntersection() const;
  // Composes the gradient's transform with `transform`, which must leave it invertible.
  OfficeRadialGradient TransformCoordinates(const OfficeTransform& transform) const;

  // The paint beyond the painted cone, if the painter must lay one down.
  std::optional<OfficeColor> OutsideColor() const;
  // The colour ratio of a paint-space point after spreading; NaN where
  // nothing is painted.
  double SampleRatio(double x, double y) const;
  // How many repetitions of the stop list a painter lays out so that every
  // point is covered; only focal-point gradients qualify.
  bool TryGetSpreadCycles(std::span<const OfficePoint> points, bool allowOutsideFocus, bool evenCycles,
                          int maxCycles, int& cycles) const;

 private:
  OfficeRadialGradient() = default;
  double UnboundedRatio(double x, double y) const;
  void RefreshSpreadAverage();

  double startX_ = 0;
  double startY_ = 0;
  double startRadiusX_ = 0;
  double startRadiusY_ = 0;
  double endX_ = 0;
  double endY_ = 0;
  double endRadiusX_ = 0;
  double endRadiusY_ = 0;
  OfficeGradientStopList stops_;
  OfficeGradientColorInterpolation interpolation_ = OfficeGradientColorInterpolation::Srgb;
  OfficeGradientSpreadMode spreadMode_ = OfficeGradientSpreadMode::Pad;
  bool fromSvg_ = false;
  bool firstIntersection_ = false;
  bool svgBoundarySpreadAverage_ = false;
  OfficeTransform inverseTransform_;
  OfficeTransform transform_;
  OfficeColor spreadAverage_;
};

}  // namespace marlune::core::drawing
