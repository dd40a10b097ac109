#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/drawing/OfficeFillRule.h"
#include "core/drawing/OfficeShape.h"
#include "core/office/OfficePathCommand.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/layout/graphics/shapes/ShapeStrokeStyle.h"

namespace marlune::pdf {

// What a primitive paints: a fill when a fill colour is given, a stroke when
// a stroke colour and a width above 0 are given.
struct PdfPrimitivePaint {
  std::optional<core::OfficeColor> Fill;
  std::optional<core::OfficeColor> Stroke;
  double StrokeWidth = 0;
  PdfPrimitiveStrokeStyle StrokeStyle;

  bool Strokes() const noexcept { return Stroke.has_value() && StrokeWidth > 0; }
  bool Paints() const noexcept { return Fill.has_value() || Strokes(); }
};

// The primitives of one shape kind, each inside its own saved graphics
// state; nothing is written when there is nothing to paint. The box is
// placed by its bottom-left corner; points and commands are in the box's
// own frame (origin at its top left, y down). Rectangles, rounded
// rectangles and ellipses fill by the non-zero rule.
void DrawRectangle(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box);
// A radius of 0 or less draws a plain rectangle.
void DrawRoundedRectangle(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box,
                          double radius);
void DrawEllipse(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box);
// Closed; needs more than two points.
void DrawPolygon(std::string& content, const PdfPrimitivePaint& paint, core::drawing::OfficeFillRule fillRule,
                 const PdfPaintBox& box, std::span<const core::OfficePoint> points);
void DrawPath(std::string& content, const PdfPrimitivePaint& paint, core::drawing::OfficeFillRule fillRule,
              const PdfPaintBox& box, std::span<const core::OfficePathCommand> commands);
// Stroked between exactly two points, never filled.
void DrawLine(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box,
              std::span<const core::OfficePoint> points);

// The primitive of the shape's kind with its points, commands, fill rule
// and corner radius.
void DrawShapeKind(std::string& content, const core::drawing::OfficeShape& shape,
                   const PdfPrimitivePaint& paint, const PdfPaintBox& box);

// Any shape under its own transform (callers give an untransformed shape the
// identity), drawn in its local frame with its clip, its gradient (the
// named shading, through its soft mask when it needs one) or else its solid
// fill (neither for lines), and its stroke with every setting of its stroke
// style.
void DrawTransformedShape(std::string& content, const core::drawing::OfficeShape& shape, double x, double y,
                          const std::optional<std::string>& shadingName,
                          const std::optional<core::OfficeColor>& stroke,
                          const std::optional<core::OfficeColor>& fill);

}  // namespace marlune::pdf
