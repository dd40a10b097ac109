#pragma once

#include <optional>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

// How a primitive's stroke is drawn: its preset dash style and, when given,
// its join and cap.
struct PdfPrimitiveStrokeStyle {
  core::OfficeStrokeDashStyle Dash = core::OfficeStrokeDashStyle::Solid;
  std::optional<core::drawing::OfficeStrokeLineJoin> Join;
  std::optional<core::drawing::OfficeStrokeLineCap> Cap;
};

// The cap and join when given, then the preset dash (with the round cap a
// dotted style forces when no cap is given).
void ApplyStrokeStyle(ContentStreamBuilder& builder, const PdfPrimitiveStrokeStyle& style, double width);
// A shape's cap and join when set, its miter limit when finite and at least
// 1, and its own dash array and phase, else its preset dash style.
void ApplyStrokeStyle(ContentStreamBuilder& builder, const core::drawing::OfficeShape& shape);

// The PDF operand of a cap or join (0, 1 or 2); any other value is an
// ArgumentOutOfRangeError.
int LineCapValue(core::drawing::OfficeStrokeLineCap cap);
int LineJoinValue(core::drawing::OfficeStrokeLineJoin join);

// Whether the shape's stroke carries settings the plain primitives do not
// write (an explicit dash, a dash phase, a miter join or a miter limit other
// than 4), so that it must be painted through the transformed-shape writer.
bool RequiresExactStrokeWriter(const core::drawing::OfficeShape& shape) noexcept;
// The miter limit in force when the shape is painted: its own when it has a
// transform or needs the exact writer, else the PDF default 10.
double PdfPaintMiterLimit(const core::drawing::OfficeShape& shape) noexcept;

}  // namespace marlune::pdf
