/*
 * Turns a double stroke into one path holding two thinner parallel lines. Each contour is
 * flattened to straight edges, freed of repeated points, then offset once to either side, and all
 * results go into a single command list. The offsets are computed in the shape's own frame; the
 * transform, clip and stroke style are carried over to the new shape afterwards.
 */
#include "pdf/layout/graphics/shapes/DoubleStrokes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/drawing/geometry/OfficeStrokeGeometry.h"

namespace marlune::pdf {

namespace {

using core::OfficePathCommand;
using core::OfficePoint;
using core::drawing::OfficeFlattenedPathContour;
using core::drawing::OfficeShape;
using core::drawing::OfficeStrokeGeometry;

constexpr double kDoubleStrokeDensityClass = 4;
constexpr double kDoubleStrokeMinimumSide = 0.0001;
// Past this ratio of the offset a corner is bevelled instead of mitred.
constexpr double kDoubleStrokeMiterLimit = 4;

struct StrokeDirection {
  double X = 0;
  double Y = 0;
};

// The unit normal (to the left in the shape's y-down frame) of a to b.
StrokeDirection NormalOf(const OfficePoint& a, const OfficePoint& b) {
  // The two points must differ, or the division by a zero length gives no usable normal;
  // DistinctPoints sees to that. From (0, 0) to (10, 0) the normal is (0, 1).
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length = std::hypot(dx, dy);
  return {-dy / length, dx / length};
}

// The points without repeats, so that every edge has a direction.
std::vector<OfficePoint> DistinctPoints(const OfficeFlattenedPathContour& contour) {
  std::vector<OfficePoint> points;
  points.reserve(contour.Points.size());
  for (const OfficePoint& point : contour.Points) {
    if (points.empty() || !OfficeStrokeGeometry::SameStrokePoint(points.back(), point))
      points.push_back(point);
  }
  // A closed contour may repeat its start at the end. The wrap from last point to first would then
  // be an edge without a direction, so the repeat is dropped.
  if (contour.IsClosed && points.size() > 1 &&
      OfficeStrokeGeometry::SameStrokePoint(points.front(), points.back()))
    points.pop_back();
  return points;
}

// The contour moved by distance along its normals, appended as commands.
void AppendOffsetContour(std::vector<OfficePathCommand>& commands, const std::vector<OfficePoint>& points,
                         bool closed, double distance) {
  const std::size_t count = points.size();
  const auto offset = [&](const OfficePoint& p, const StrokeDirection& n) {
    return OfficePoint{p.X + n.X * distance, p.Y + n.Y * distance};
  };
  // The list may already hold earlier contours. Remembering where this one begins makes its first
  // point a move, not a line from the contour before.
  const std::size_t first = commands.size();
  const auto add = [&](const OfficePoint& p) {
    commands.push_back(commands.size() == first ? OfficePathCommand::MoveTo(p)
                                                : OfficePathCommand::LineTo(p));
  };
  for (std::size_t i = 0; i < count; ++i) {
    const bool hasBefore = closed || i > 0;
    const bool hasAfter = closed || i + 1 < count;
    const OfficePoint& here = points[i];
    // The end of an open contour has a single edge, whose normal is used alone. This needs at
    // least two points, which the caller checks.
    if (!hasBefore || !hasAfter) {
      const StrokeDirection n = hasAfter ? NormalOf(here, points[i + 1]) : NormalOf(points[i - 1], here);
      add(offset(here, n));
      continue;
    }
    const StrokeDirection in = NormalOf(points[(i + count - 1) % count], here);
    const StrokeDirection out = NormalOf(here, points[(i + 1) % count]);
    const double cosine = in.X * out.X + in.Y * out.Y;
    // The sum of the two unit normals divided by 1 + cos is the mitre vector. At a right angle cos
    // is 0, so normals (0, 1) and (-1, 0) give (-1, 1), about 1.414 long. The limit of 4 is
    // reached at a scale of 2 / 16 = 0.125; at or below it both offset points are added, which
    // also avoids dividing by zero when an edge turns straight back.
    const double scale = 1 + cosine;
    // The mitre point lies 1 / cos(half turn) away: sqrt(2 / (1 + cos)).
    if (scale > 2 / (kDoubleStrokeMiterLimit * kDoubleStrokeMiterLimit)) {
      add(offset(here, {(in.X + out.X) / scale, (in.Y + out.Y) / scale}));
    } else {
      add(offset(here, in));
      add(offset(here, out));
    }
  }
  if (closed) commands.push_back(OfficePathCommand::Close());
}

}  // namespace

std::optional<OfficeShape> CreateDoubleStrokeLines(const OfficeShape& shape, std::int64_t pointLimit) {
  if (shape.StrokeCompound != core::drawing::OfficeStrokeCompound::Double || !(shape.StrokeWidth > 0) ||
      !shape.StrokeColor || shape.StrokeGradient || shape.StrokeRadialGradient) {
    return std::nullopt;
  }
  const double density =
      OfficeStrokeGeometry::LocalFlatteningDensity(kDoubleStrokeDensityClass, shape.Transform);
  // For a width of 9 the lines are centred 3 to either side and are 3 wide. They cover 1.5 to 4.5
  // on each side, so the outer edges match the full stroke and a gap of 3 stays open.
  const double third = shape.StrokeWidth / 3;
  std::vector<OfficePathCommand> commands;
  for (const OfficeFlattenedPathContour& contour :
       OfficeStrokeGeometry::FlattenShape(shape, pointLimit, true, density)) {
    const std::vector<OfficePoint> points = DistinctPoints(contour);
    if (points.size() < 2) continue;
    // Two distinct points enclose nothing, so a closed contour of two is offset as an open line.
    const bool closed = contour.IsClosed && points.size() > 2;
    AppendOffsetContour(commands, points, closed, third);
    AppendOffsetContour(commands, points, closed, -third);
  }
  if (commands.empty()) return std::nullopt;
  const double width = std::max(shape.Width(), kDoubleStrokeMinimumSide);
  const double height = std::max(shape.Height(), kDoubleStrokeMinimumSide);
  OfficeShape lines = OfficeShape::Path(commands, width, height);
  lines.FillColor.reset();
  lines.StrokeColor = shape.StrokeColor;
  lines.StrokeOpacity = shape.StrokeOpacity;
  lines.StrokeWidth = third;
  lines.StrokeDashStyle = shape.StrokeDashStyle;
  lines.StrokeLineJoin = shape.StrokeLineJoin;
  lines.StrokeLineCap = shape.StrokeLineCap;
  lines.SetStrokeMiterLimit(shape.StrokeMiterLimit());
  if (!shape.StrokeDashArray().empty())
    lines.SetStrokeDashArray(&shape.StrokeDashArray(), shape.StrokeDashOffset());
  if (shape.ClipPath) lines.ClipPath = shape.ClipPath->Clone();
  const core::OfficeTransform transform = shape.Transform.value_or(core::OfficeTransform::Identity());
  // The added height difference is 0 unless a side was raised to the minimum: a shape of height 0
  // gets 0.0001. When the box is placed by its bottom-left corner and its content hangs from the
  // top, this cancels the growth.
  lines.Transform = core::OfficeTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(),
                                          transform.offsetX(), transform.offsetY() + height - shape.Height());
  return lines;
}

}  // namespace marlune::pdf
