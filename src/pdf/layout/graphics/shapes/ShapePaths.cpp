/*
 * Writes outlines and the operators that end them into a content stream. The Append functions only
 * construct segments; PaintPath must follow to fill, stroke or discard what they built. None of
 * them saves the graphics state, so the caller brackets the whole sequence. ApplyLocalTransform is
 * the alternative to mapping points one by one: it puts the y flip into the matrix, after which
 * outlines are appended in local coordinates.
 */
#include "pdf/layout/graphics/shapes/ShapePaths.h"

#include <algorithm>
#include <cmath>

namespace marlune::pdf {

namespace {

using core::OfficePathCommandKind;
using core::OfficePoint;

constexpr double kQuadraticToCubic = 2.0 / 3.0;
constexpr double kPdfZero = 1e-12;

}  // namespace

void AppendRoundedPath(ContentStreamBuilder& builder, double x, double y, double width, double height,
                       double radius) {
  // A 100 by 20 box with radius 30 gets r = min(30, 10) = 10: the short sides shrink to nothing
  // and the arcs meet instead of crossing.
  const double r = std::min(radius, std::min(width, height) / 2);
  const double c = r * kBezierCircle;
  const double right = x + width;
  const double top = y + height;
  builder.MoveTo(x + r, y).LineTo(right - r, y);
  builder.CubicTo(right - r + c, y, right, y + r - c, right, y + r).LineTo(right, top - r);
  builder.CubicTo(right, top - r + c, right - r + c, top, right - r, top).LineTo(x + r, top);
  builder.CubicTo(x + r - c, top, x, top - r + c, x, top - r).LineTo(x, y + r);
  // Ends on the starting point, so a close after it adds a join there and no extra edge.
  builder.CubicTo(x, y + r - c, x + r - c, y, x + r, y);
}

void AppendEllipsePath(ContentStreamBuilder& builder, double x, double y, double width, double height) {
  const double rx = width / 2;
  const double ry = height / 2;
  const double cx = x + rx;
  const double cy = y + ry;
  const double kx = kBezierCircle * rx;
  const double ky = kBezierCircle * ry;
  builder.MoveTo(cx + rx, cy);
  builder.CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  builder.CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  builder.CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  builder.CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
}

// Serves both ends of a segment: called with the start point it gives the first cubic control,
// with the end point the second. On one axis, start 0, control 3 and end 6 give 0 + 2/3 * 3 = 2
// and 6 + 2/3 * (3 - 6) = 4.
OfficePoint ConvertQuadraticControlPoint(OfficePoint control, OfficePoint end) noexcept {
  return {end.X + kQuadraticToCubic * (control.X - end.X), end.Y + kQuadraticToCubic * (control.Y - end.Y)};
}

void AppendPathCommandsCore(ContentStreamBuilder& builder, std::span<const core::OfficePathCommand> commands,
                            double offsetX, double offsetY, double yScale) {
  const auto mapX = [&](double u) { return offsetX + u; };
  const auto mapY = [&](double v) { return offsetY + yScale * v; };
  // Both points are kept in unmapped coordinates, because the quadratic conversion runs before
  // mapX and mapY.
  OfficePoint current;
  OfficePoint subpathStart;
  bool hasCurrent = false;
  // True once a segment follows the last move or close, so a repeated close or one straight after
  // a move writes nothing.
  bool drawn = false;
  const auto moveTo = [&](const OfficePoint& point) {
    builder.MoveTo(mapX(point.X), mapY(point.Y));
    current = subpathStart = point;
    hasCurrent = true;
    drawn = false;
  };
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const core::OfficePathCommand& command = commands[i];
    const OfficePoint& point = command.Point();
    switch (command.Kind()) {
      case OfficePathCommandKind::MoveTo:
        if (i > 0) builder.Buffer().push_back('\n');
        moveTo(point);
        break;
      case OfficePathCommandKind::LineTo:
        builder.LineTo(mapX(point.X), mapY(point.Y));
        current = point;
        drawn = true;
        break;
      case OfficePathCommandKind::QuadraticBezierTo: {
        if (!hasCurrent) {
          moveTo(point);
          break;
        }
        const OfficePoint c1 = ConvertQuadraticControlPoint(command.Control1(), current);
        const OfficePoint c2 = ConvertQuadraticControlPoint(command.Control1(), point);
        builder.CubicTo(mapX(c1.X), mapY(c1.Y), mapX(c2.X), mapY(c2.Y), mapX(point.X), mapY(point.Y));
        current = point;
        drawn = true;
        break;
      }
      case OfficePathCommandKind::CubicBezierTo: {
        const OfficePoint& c1 = command.Control1();
        const OfficePoint& c2 = command.Control2();
        builder.CubicTo(mapX(c1.X), mapY(c1.Y), mapX(c2.X), mapY(c2.Y), mapX(point.X), mapY(point.Y));
        current = point;
        drawn = true;
        break;
      }
      case OfficePathCommandKind::Close:
        if (drawn) builder.Buffer().append(" h");
        // PDF moves the current point back to the subpath's start on a close; a quadratic that
        // follows must be converted from there.
        current = subpathStart;
        drawn = false;
        break;
      default:
        break;
    }
  }
}

void PaintPath(ContentStreamBuilder& builder, bool fill, bool nonZero, bool close, bool stroke) {
  if (close) builder.Buffer().append(" h");
  if (fill && stroke) {
    builder.FillStrokePath(nonZero);
  } else if (fill) {
    builder.FillPath(nonZero);
  } else if (stroke) {
    builder.StrokePath();
  } else {
    // A constructed path has to be ended by some painting operator; this one ends it without
    // leaving marks.
    builder.Buffer().append(" n\n");
  }
}

// Also turns the -0.0 that negating a zero matrix entry yields into a plain 0.
double NormalizePdfZero(double value) noexcept {
  return std::fabs(value) < kPdfZero ? 0.0 : value;
}

// Negating m12 and m22 flips the transformed y, and the box's top edge becomes the origin. The
// identity with x = 10, y = 20 and height 50 gives 1 0 0 -1 10 70, so local (0, 0) lands at (10,
// 70) and (0, 50) at (10, 20).
void ApplyLocalTransform(std::string& content, double height, double x, double y,
                         const core::OfficeTransform& transform) {
  ContentStreamBuilder::AppendTransformMatrix(
      content, NormalizePdfZero(transform.m11()), NormalizePdfZero(-transform.m12()),
      NormalizePdfZero(transform.m21()), NormalizePdfZero(-transform.m22()), x + transform.offsetX(),
      y + height - transform.offsetY());
}

}  // namespace marlune::pdf
