/*
 * Turns unit-square outlines into shapes at a frame's size: points or commands are mapped one by
 * one into a new vector, which is then handed to OfficeShape. StretchToUnitSquare works earlier,
 * in place, on points still to be mapped.
 */
#include "core/drawing/presets/OfficeShapePresetGeometry.h"

#include <algorithm>
#include <vector>

namespace marlune::core::drawing {

std::optional<OfficeShape> PresetPolygon(std::span<const OfficePoint> unitPoints,
                                         const OfficeShapePresetFrame& frame) {
  if (!frame.HasArea()) return std::nullopt;
  std::vector<OfficePoint> points;
  points.reserve(unitPoints.size());
  for (const OfficePoint& p : unitPoints) points.push_back(frame.Map(p));
  return OfficeShape::Polygon(points);
}

std::optional<OfficeShape> PresetPath(std::span<const OfficeShapePresetCommand> unitCommands,
                                      const OfficeShapePresetFrame& frame) {
  if (!frame.HasArea()) return std::nullopt;
  std::vector<OfficePathCommand> commands;
  commands.reserve(unitCommands.size());
  for (const OfficeShapePresetCommand& c : unitCommands) {
    switch (c.Kind) {
      case OfficePathCommandKind::CubicBezierTo:
        // The end point is passed first here, whereas the tables list it after the two control
        // points.
        commands.emplace_back(c.Kind, frame.Map(c.Point), frame.Map(c.Control1), frame.Map(c.Control2));
        break;
      case OfficePathCommandKind::Close:
        // A close has no position, so the placeholder points stored with it are not mapped.
        commands.push_back(OfficePathCommand::Close());
        break;
      default:
        commands.emplace_back(c.Kind, frame.Map(c.Point));
        break;
    }
  }
  return OfficeShape::Path(commands);
}

void StretchToUnitSquare(std::span<OfficePoint> points) noexcept {
  if (points.empty()) return;
  const auto [minX, maxX] =
      std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.X < b.X; });
  const auto [minY, maxY] =
      std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.Y < b.Y; });
  // The extents are copied before the loop, because the iterators refer to points that it
  // overwrites.
  const double left = minX->X, width = maxX->X - minX->X;
  const double top = minY->Y, height = maxY->Y - minY->Y;
  // Returns before any change, as a zero extent would cause a division by zero.
  if (width <= 0 || height <= 0) return;
  for (OfficePoint& p : points) p = {(p.X - left) / width, (p.Y - top) / height};
}

}  // namespace marlune::core::drawing
