/*
 * Keeps a drawn leader's polygons with their bounding box, worked out once at construction, and
 * turns them into a single filled path on request.
 */
#include "core/text/layout/tabs/OfficeTextTabLineLeaderPaint.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/office/OfficePathCommand.h"

namespace marlune::core::text {

OfficeTextTabLineLeaderPaint::OfficeTextTabLineLeaderPaint(std::vector<Polygon> shapes, OfficeColor color)
    : shapes_(std::move(shapes)),
      color_(color),
      left_(std::numeric_limits<double>::infinity()),
      right_(-std::numeric_limits<double>::infinity()),
      top_(std::numeric_limits<double>::infinity()),
      bottom_(-std::numeric_limits<double>::infinity()) {
  // Reads the member, because the shapes parameter has already been moved from.
  for (const Polygon& polygon : shapes_) {
    for (const OfficePoint& point : polygon) {
      left_ = std::min(left_, point.X);
      right_ = std::max(right_, point.X);
      top_ = std::min(top_, point.Y);
      bottom_ = std::max(bottom_, point.Y);
    }
  }
}

drawing::OfficeShape OfficeTextTabLineLeaderPaint::ToShape() const {
  std::vector<OfficePathCommand> commands;
  for (const Polygon& polygon : shapes_) {
    // An empty polygon has no front() to start from, and adds nothing to the path.
    if (polygon.empty()) continue;
    commands.push_back(OfficePathCommand::MoveTo(polygon.front()));
    for (std::size_t i = 1; i < polygon.size(); ++i)
      commands.push_back(OfficePathCommand::LineTo(polygon[i]));
    commands.push_back(OfficePathCommand::Close());
  }
  drawing::OfficeShape shape = drawing::OfficeShape::Path(commands);
  shape.FillColor = color_;
  // The polygons already outline the line at its full thickness; a stroke on top would make it
  // heavier.
  shape.StrokeColor.reset();
  shape.StrokeWidth = 0;
  return shape;
}

}  // namespace marlune::core::text
