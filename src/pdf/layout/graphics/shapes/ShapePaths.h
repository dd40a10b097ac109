#pragma once

#include <span>
#include <string>

#include "core/office/OfficePathCommand.h"
#include "core/office/OfficeTransform.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

// The path construction shared by the shape, clip and border painters. A
// shape's own frame has its origin at the top-left corner of its box and y
// growing downwards; on the page a local point (u, v) of a box whose
// bottom-left corner is (x, y) and whose height is h lands at
// (x + u, y + h - v).

// The distance of a quarter circle's control points from its ends, as a
// fraction of the radius.
inline constexpr double kBezierCircle = 0.5522847498307936;

// A rounded-rectangle subpath, not closed; the radius is clamped to half the
// smaller side.
void AppendRoundedPath(ContentStreamBuilder& builder, double x, double y, double width, double height,
                       double radius);
// The ellipse inscribed in the box: from its rightmost point, four cubics
// counter-clockwise, not closed.
void AppendEllipsePath(ContentStreamBuilder& builder, double x, double y, double width, double height);
// The commands with each point (u, v) written at (offsetX + u, offsetY +
// yScale * v): a later move starts on a new line, a quadratic becomes a
// cubic (a move when no point is current), a close writes " h" only after a
// segment, and unknown kinds are skipped.
void AppendPathCommandsCore(ContentStreamBuilder& builder, std::span<const core::OfficePathCommand> commands,
                            double offsetX, double offsetY, double yScale);
// The cubic control point of a quadratic segment's end: end + 2/3 (control - end).
core::OfficePoint ConvertQuadraticControlPoint(core::OfficePoint control, core::OfficePoint end) noexcept;
// " h" when closing, then the fill and stroke operator the flags select
// (" n\n" when neither).
void PaintPath(ContentStreamBuilder& builder, bool fill, bool nonZero, bool close, bool stroke);
// 0 for a magnitude below 1e-12, else the value.
double NormalizePdfZero(double value) noexcept;
// The matrix that maps a shape's transformed local frame onto the page for
// its box at (x, y) with the height.
void ApplyLocalTransform(std::string& content, double height, double x, double y,
                         const core::OfficeTransform& transform);

}  // namespace marlune::pdf
