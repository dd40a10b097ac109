#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/drawing/OfficeFillRule.h"
#include "core/drawing/OfficeLineMarker.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/drawing/effects/OfficeShadow.h"
#include "core/drawing/gradients/OfficeLinearGradient.h"
#include "core/drawing/gradients/OfficeRadialGradient.h"
#include "core/office/OfficeTransform.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::drawing {

enum class OfficeShapeKind : std::int32_t {
  Rectangle = 0,
  Ellipse = 1,
  Polygon = 2,
  Path = 3,
  Line = 4,
  RoundedRectangle = 5
};

// A paintable vector shape in its own frame (origin at the top-left corner of
// its box, y down, points): its geometry, built and checked by the factories,
// and its paint, set afterwards. The point, command and dash lists are never
// changed once set, so copies share them; Clone is such a copy.
class OfficeShape {
 public:
  using PointList = std::shared_ptr<const std::vector<OfficePoint>>;
  using CommandList = std::shared_ptr<const std::vector<OfficePathCommand>>;
  using DashList = std::shared_ptr<const std::vector<double>>;

  // These two do not check their size: callers pass finite positive values.
  static OfficeShape Rectangle(double width, double height);
  static OfficeShape Ellipse(double width, double height);
  static OfficeShape RoundedRectangle(double width, double height, double cornerRadius);
  // The points move so that the smaller x and y are 0; the first stays the start.
  static OfficeShape Line(double x1, double y1, double x2, double y2);
  static OfficeShape Line(OfficePoint start, OfficePoint end);
  static OfficeShape Polygon(std::span<const OfficePoint> points);
  // Normalised to the bounds of the commands (control points included).
  static OfficeShape Path(std::span<const OfficePathCommand> commands);
  // On an explicit canvas; the commands are kept as given.
  static OfficeShape Path(std::span<const OfficePathCommand> commands, double width, double height);

  OfficeShape Clone() const { return *this; }

  OfficeShapeKind Kind() const noexcept { return kind_; }
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  double CornerRadius() const noexcept { return cornerRadius_; }
  const std::vector<OfficePoint>& Points() const noexcept { return *points_; }
  const std::vector<OfficePathCommand>& PathCommands() const noexcept { return *commands_; }
  // The shared lists themselves, for consumers that keep them.
  const PointList& SharedPoints() const noexcept { return points_; }
  const CommandList& SharedPathCommands() const noexcept { return commands_; }

  std::optional<OfficeColor> FillColor;
  std::optional<OfficeLinearGradient> FillGradient;
  std::optional<OfficeRadialGradient> FillRadialGradient;
  std::optional<double> FillOpacity;
  OfficeFillRule FillRule = OfficeFillRule::EvenOdd;
  std::optional<OfficeColor> StrokeColor;
  std::optional<OfficeLinearGradient> StrokeGradient;
  std::optional<OfficeRadialGradient> StrokeRadialGradient;
  std::optional<double> StrokeOpacity;
  // 0 or less: no stroke.
  double StrokeWidth = 1;
  OfficeStrokeDashStyle StrokeDashStyle = OfficeStrokeDashStyle::Solid;
  OfficeStrokeCompound StrokeCompound = OfficeStrokeCompound::Single;
  // Absent: the painter chooses.
  std::optional<OfficeStrokeLineJoin> StrokeLineJoin;
  std::optional<OfficeStrokeLineCap> StrokeLineCap;
  std::optional<OfficeLineMarker> StartMarker;
  std::optional<OfficeLineMarker> EndMarker;
  std::optional<OfficeShadow> Shadow;
  std::optional<OfficeTransform> Transform;
  std::optional<OfficeClipPath> ClipPath;
  // Pixel snapping of single-contour fills ("shape-rendering: crispedges").
  bool CrispEdges = false;

  double StrokeMiterLimit() const noexcept { return strokeMiterLimit_; }
  // A finite value of at least 1; anything else is refused and the limit kept.
  void SetStrokeMiterLimit(double value);
  // An explicit dash array at the nominal StrokeWidth, with its phase.
  const std::vector<double>& StrokeDashArray() const noexcept { return *dashArray_; }
  const DashList& SharedStrokeDashArray() const noexcept { return dashArray_; }
  double StrokeDashOffset() const noexcept { return dashOffset_; }
  // No pattern or an empty one clears the array and the offset.
  void SetStrokeDashArray(const std::vector<double>* pattern, double offset);

 private:
  // Grows and shrinks planned copies without the factories' checks.
  friend class OfficeShadowLayerPlanner;

  OfficeShape(OfficeShapeKind kind, double width, double height);
  static OfficeShape BuildPath(std::span<const OfficePathCommand> commands, const double* canvasWidth,
                               const double* canvasHeight);

  OfficeShapeKind kind_;
  double width_;
  double height_;
  double cornerRadius_ = 0;
  PointList points_;
  CommandList commands_;
  double strokeMiterLimit_ = 4;
  DashList dashArray_;
  double dashOffset_ = 0;
};

}  // namespace marlune::core::drawing
