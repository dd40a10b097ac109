#pragma once

#include <array>
#include <optional>
#include <span>

#include "core/drawing/OfficeShape.h"

namespace marlune::core::drawing {

// One command of a preset outline in the unit square (x right, y down). Its
// points are written in the order they are drawn: the two control points of
// a curve, then its end point.
struct OfficeShapePresetCommand {
  OfficePathCommandKind Kind;
  OfficePoint Control1;
  OfficePoint Control2;
  OfficePoint Point;
};

// The commands of preset outlines, written as the tables list them.
namespace presetpath {
constexpr OfficeShapePresetCommand M(double x, double y) {
  return {OfficePathCommandKind::MoveTo, {}, {}, {x, y}};
}
constexpr OfficeShapePresetCommand L(double x, double y) {
  return {OfficePathCommandKind::LineTo, {}, {}, {x, y}};
}
constexpr OfficeShapePresetCommand C(double x1, double y1, double x2, double y2, double x, double y) {
  return {OfficePathCommandKind::CubicBezierTo, {x1, y1}, {x2, y2}, {x, y}};
}
constexpr OfficeShapePresetCommand Z() {
  return {OfficePathCommandKind::Close, {}, {}, {}};
}
}  // namespace presetpath

// The four cubic quarters of an ellipse, starting at its rightmost point;
// clockwise on screen goes on to the bottom, otherwise to the top.
constexpr std::array<OfficeShapePresetCommand, 6> PresetEllipse(bool clockwise, double cx, double cy,
                                                                double rx, double ry) {
  constexpr double k = 0.5522847498307936;
  const double s = clockwise ? 1 : -1;
  using namespace presetpath;
  return {M(cx + rx, cy),
          C(cx + rx, cy + s * k * ry, cx + k * rx, cy + s * ry, cx, cy + s * ry),
          C(cx - k * rx, cy + s * ry, cx - rx, cy + s * k * ry, cx - rx, cy),
          C(cx - rx, cy - s * k * ry, cx - k * rx, cy - s * ry, cx, cy - s * ry),
          C(cx + k * rx, cy - s * ry, cx + rx, cy - s * k * ry, cx + rx, cy),
          Z()};
}

// The size and mirroring a preset is built at; sizes are finite and not negative.
struct OfficeShapePresetFrame {
  double Width;
  double Height;
  bool FlipHorizontal;
  bool FlipVertical;

  bool HasArea() const noexcept { return Width > 0 && Height > 0; }
  // Mirrors a unit-square point within the square, then scales it to the size.
  OfficePoint Map(OfficePoint unit) const noexcept {
    return {(FlipHorizontal ? 1 - unit.X : unit.X) * Width, (FlipVertical ? 1 - unit.Y : unit.Y) * Height};
  }
};

// A polygon through the mapped points (its box is theirs); none without area.
std::optional<OfficeShape> PresetPolygon(std::span<const OfficePoint> unitPoints,
                                         const OfficeShapePresetFrame& frame);
// A path of the mapped commands, control points included in its box; none
// without area.
std::optional<OfficeShape> PresetPath(std::span<const OfficeShapePresetCommand> unitCommands,
                                      const OfficeShapePresetFrame& frame);
// Stretches the points to fill the unit square; an axis without extent stays.
void StretchToUnitSquare(std::span<OfficePoint> points) noexcept;

}  // namespace marlune::core::drawing
