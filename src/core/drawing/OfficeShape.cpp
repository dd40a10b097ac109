/*
 * Turns sizes, points and path commands into shapes held in their own frame. The factories that
 * check their input do so before they call the private constructor, so refused input throws and no
 * shape comes out. Both Path overloads end in BuildPath, where the canvas pointers choose between
 * keeping the coordinates and fitting them to their bounds. The lists are replaced by new ones and
 * not edited in place, because copies of a shape point to the same list.
 */
#include "core/drawing/OfficeShape.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::core::drawing {
namespace {

// One shared empty list per element type. Shapes without points, commands or dashes refer to it
// and not to null, which is what lets the accessors in the header dereference their pointers
// unchecked.
template <typename T>
const std::shared_ptr<const std::vector<T>>& EmptyList() {
  static const auto empty = std::make_shared<const std::vector<T>>();
  return empty;
}

// False for NaN as well as for the infinities. A NaN would otherwise slip through the min and max
// calls that build the bounds.
bool IsFinite(const OfficePoint& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y);
}

// The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would pass, and so
// would positive infinity.
void RequirePositive(double value, const char* name, const char* message) {
  if (!std::isfinite(value) || value <= 0) throw ArgumentOutOfRangeError(name, message);
}

}  // namespace

// Checks nothing, so each caller must have settled the size first. The lists start as the shared
// empty ones and the corner radius as 0; a factory then fills in what its kind needs.
OfficeShape::OfficeShape(OfficeShapeKind kind, double width, double height)
    : kind_(kind),
      width_(width),
      height_(height),
      points_(EmptyList<OfficePoint>()),
      commands_(EmptyList<OfficePathCommand>()),
      dashArray_(EmptyList<double>()) {}

// The size alone defines this kind and the ellipse, so the point and command lists stay empty.
OfficeShape OfficeShape::Rectangle(double width, double height) {
  return OfficeShape(OfficeShapeKind::Rectangle, width, height);
}

OfficeShape OfficeShape::Ellipse(double width, double height) {
  return OfficeShape(OfficeShapeKind::Ellipse, width, height);
}

OfficeShape OfficeShape::RoundedRectangle(double width, double height, double cornerRadius) {
  RequirePositive(width, "width", "Shape dimensions must be finite positive numbers.");
  RequirePositive(height, "height", "Shape dimensions must be finite positive numbers.");
  if (!std::isfinite(cornerRadius) || cornerRadius < 0) {
    throw ArgumentOutOfRangeError("cornerRadius", "Corner radius must be a finite non-negative number.");
  }
  // A radius of exactly half the shorter side is accepted: a 10 by 6 rectangle takes up to 3.
  // Beyond that, two corner arcs on the short side would overlap.
  if (cornerRadius > std::min(width, height) * 0.5) {
    throw ArgumentOutOfRangeError(
        "cornerRadius", "Corner radius cannot exceed half of the rounded rectangle width or height.");
  }
  OfficeShape shape(OfficeShapeKind::RoundedRectangle, width, height);
  shape.cornerRadius_ = cornerRadius;
  return shape;
}

OfficeShape OfficeShape::Line(double x1, double y1, double x2, double y2) {
  return Line({x1, y1}, {x2, y2});
}

OfficeShape OfficeShape::Line(OfficePoint start, OfficePoint end) {
  if (!IsFinite(start)) throw ArgumentOutOfRangeError("start", "Line points must be finite numbers.");
  if (!IsFinite(end)) throw ArgumentOutOfRangeError("end", "Line points must be finite numbers.");
  // Only identical ends are refused. A horizontal or vertical line is valid, so a Line may have a
  // height or width of 0, unlike a polygon or a fitted path.
  if (start.X == end.X && start.Y == end.Y)
    throw ArgumentError("Line shapes require two different points.", "end");
  const double minX = std::min(start.X, end.X);
  const double minY = std::min(start.Y, end.Y);
  // The box takes absolute differences while the points keep their order, so the direction
  // survives. From (10, 20) to (4, 20) the box is 6 by 0 and the points become (6, 0) and (0, 0).
  OfficeShape shape(OfficeShapeKind::Line, std::fabs(end.X - start.X), std::fabs(end.Y - start.Y));
  shape.points_ = std::make_shared<const std::vector<OfficePoint>>(
      std::vector<OfficePoint>{{start.X - minX, start.Y - minY}, {end.X - minX, end.Y - minY}});
  return shape;
}

OfficeShape OfficeShape::Polygon(std::span<const OfficePoint> points) {
  // Inverted infinities make the first point set all four bounds.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const OfficePoint& p : points) {
    if (!IsFinite(p)) throw ArgumentOutOfRangeError("points", "Polygon points must be finite numbers.");
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }
  if (points.size() < 3) throw ArgumentError("Polygon shapes require at least three points.", "points");
  // This tests the bounding box, so points that share one x or one y are refused.
  if (maxX - minX <= 0 || maxY - minY <= 0) {
    throw ArgumentError("Polygon points must describe a non-empty two-dimensional area.", "points");
  }
  std::vector<OfficePoint> moved;
  moved.reserve(points.size());
  for (const OfficePoint& p : points) moved.push_back({p.X - minX, p.Y - minY});
  // Points (2, 3), (8, 3) and (2, 7) give a box of 6 by 4 and are stored as (0, 0), (6, 0) and (0,
  // 4).
  OfficeShape shape(OfficeShapeKind::Polygon, maxX - minX, maxY - minY);
  shape.points_ = std::make_shared<const std::vector<OfficePoint>>(std::move(moved));
  return shape;
}

OfficeShape OfficeShape::Path(std::span<const OfficePathCommand> commands) {
  return BuildPath(commands, nullptr, nullptr);
}

OfficeShape OfficeShape::Path(std::span<const OfficePathCommand> commands, double width, double height) {
  RequirePositive(width, "width", "Path canvas width must be a finite positive value.");
  RequirePositive(height, "height", "Path canvas height must be a finite positive value.");
  return BuildPath(commands, &width, &height);
}

// The two canvas pointers are both null or both set; only canvasWidth is tested, and canvasHeight
// is then read on its strength. The commands are copied, so the caller's span need not outlive the
// call.
OfficeShape OfficeShape::BuildPath(std::span<const OfficePathCommand> commands, const double* canvasWidth,
                                   const double* canvasHeight) {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  // Also run for a path on a canvas, where the bounds go unused but the finite check still
  // matters.
  auto include = [&](const OfficePoint& p) {
    if (!IsFinite(p))
      throw ArgumentOutOfRangeError("commands", "Path command points must be finite numbers.");
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  };
  bool drawn = false;
  std::vector<OfficePathCommand> stored;
  stored.reserve(commands.size());
  for (const OfficePathCommand& command : commands) {
    // Each accepted command is stored at the end of its turn, so an empty list here means the
    // first command. Later MoveTo commands may start further contours.
    if (stored.empty() && command.Kind() != OfficePathCommandKind::MoveTo) {
      throw ArgumentError("Path shapes must start with a MoveTo command.", "commands");
    }
    switch (command.Kind()) {
      case OfficePathCommandKind::MoveTo:
        include(command.Point());
        break;
      case OfficePathCommandKind::LineTo:
        include(command.Point());
        drawn = true;
        break;
      // A curve stays within the hull of its end and control points, so counting the controls
      // gives a box that holds the curve but may be larger. From (0, 0) by control (5, 10) to (10,
      // 0) the box is 10 high, though the curve rises only to 5.
      case OfficePathCommandKind::QuadraticBezierTo:
        include(command.Control1());
        include(command.Point());
        drawn = true;
        break;
      case OfficePathCommandKind::CubicBezierTo:
        include(command.Control1());
        include(command.Control2());
        include(command.Point());
        drawn = true;
        break;
      // Carries no point of its own and does not count as drawing.
      case OfficePathCommandKind::Close:
        break;
      default:
        throw ArgumentOutOfRangeError("commands", "Unsupported path command kind.");
    }
    stored.push_back(command);
  }
  // An empty list is refused either way, but a path of MoveTo commands alone is accepted when a
  // canvas gives it a size.
  if (stored.empty() || (!drawn && canvasWidth == nullptr)) {
    throw ArgumentError("Path shapes require at least one drawing command.", "commands");
  }
  if (canvasWidth != nullptr) {
    OfficeShape shape(OfficeShapeKind::Path, *canvasWidth, *canvasHeight);
    shape.commands_ = std::make_shared<const std::vector<OfficePathCommand>>(std::move(stored));
    return shape;
  }
  if (maxX - minX <= 0 || maxY - minY <= 0) {
    throw ArgumentError("Path commands must describe a non-empty two-dimensional area.", "commands");
  }
  // Reached only without a canvas, and only after the box has proved non-empty.
  for (OfficePathCommand& command : stored) command = command.Translate(minX, minY);
  OfficeShape shape(OfficeShapeKind::Path, maxX - minX, maxY - minY);
  shape.commands_ = std::make_shared<const std::vector<OfficePathCommand>>(std::move(stored));
  return shape;
}

void OfficeShape::SetStrokeMiterLimit(double value) {
  if (!std::isfinite(value) || value < 1) {
    throw ArgumentOutOfRangeError("value", "Stroke miter limit must be a finite value of at least one.");
  }
  strokeMiterLimit_ = value;
}

// All checks come before the first assignment, so a throw leaves the old array and offset in
// place. The offset must be finite even when there is no pattern to apply it to.
void OfficeShape::SetStrokeDashArray(const std::vector<double>* pattern, double offset) {
  if (!std::isfinite(offset)) throw ArgumentOutOfRangeError("offset", "Stroke dash offset must be finite.");
  if (pattern != nullptr) {
    for (double value : *pattern) {
      if (!std::isfinite(value) || value < 0) {
        throw ArgumentOutOfRangeError("pattern", "Stroke dash values must be finite non-negative numbers.");
      }
    }
  }
  // This must come before the all-zero test, because all_of is true for an empty range and would
  // turn clearing into an error.
  if (pattern == nullptr || pattern->empty()) {
    dashArray_ = EmptyList<double>();
    dashOffset_ = 0;
    return;
  }
  // Single zeros are fine, as in {0, 4}; with nothing but zeros the pattern has length 0 and could
  // not advance along the stroke.
  if (std::all_of(pattern->begin(), pattern->end(), [](double value) { return value == 0; })) {
    throw ArgumentError("A stroke dash array cannot contain only zero values.", "pattern");
  }
  // A fresh copy leaves other shapes that share the old list unchanged.
  dashArray_ = std::make_shared<const std::vector<double>>(*pattern);
  dashOffset_ = offset;
}

}  // namespace marlune::core::drawing
