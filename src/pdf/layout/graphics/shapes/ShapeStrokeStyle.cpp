/*
 * Turns stroke settings into PDF operators and decides which shapes need the fuller set. The
 * overload for primitives writes cap, join and preset dash; the one for shapes adds the miter
 * limit and a custom dash array. RequiresExactStrokeWriter tells callers when the first would lose
 * something.
 */
#include "pdf/layout/graphics/shapes/ShapeStrokeStyle.h"

#include <cmath>
#include <cstdint>

#include "core/Errors.h"
#include "pdf/layout/graphics/shapes/StrokeDash.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeShape;
using core::drawing::OfficeStrokeLineCap;
using core::drawing::OfficeStrokeLineJoin;

constexpr double kExactStrokeTolerance = 1e-12;
constexpr double kShapeDefaultMiterLimit = 4;
constexpr double kPdfDefaultMiterLimit = 10;

// The enums' numeric values are written directly as PDF operands, so they have to keep matching
// PDF's numbering.
bool IsPdfEnumValue(std::int32_t value) noexcept {
  return value >= 0 && value <= 2;
}

}  // namespace

int LineCapValue(OfficeStrokeLineCap cap) {
  const auto value = static_cast<std::int32_t>(cap);
  if (!IsPdfEnumValue(value)) throw core::ArgumentOutOfRangeError("lineCap", "Unsupported stroke line cap.");
  return value;
}

int LineJoinValue(OfficeStrokeLineJoin join) {
  const auto value = static_cast<std::int32_t>(join);
  if (!IsPdfEnumValue(value))
    throw core::ArgumentOutOfRangeError("lineJoin", "Unsupported stroke line join.");
  return value;
}

void ApplyStrokeStyle(ContentStreamBuilder& builder, const PdfPrimitiveStrokeStyle& style, double width) {
  if (style.Cap) builder.LineCap(LineCapValue(*style.Cap));
  if (style.Join) builder.LineJoin(LineJoinValue(*style.Join));
  ApplyStrokeDashStyle(builder, style.Dash, style.Cap.has_value(), width);
}

void ApplyStrokeStyle(ContentStreamBuilder& builder, const OfficeShape& shape) {
  if (shape.StrokeLineCap) builder.LineCap(LineCapValue(*shape.StrokeLineCap));
  if (shape.StrokeLineJoin) builder.LineJoin(LineJoinValue(*shape.StrokeLineJoin));
  const double miterLimit = shape.StrokeMiterLimit();
  // PDF does not accept a limit below 1; such a value writes nothing and leaves the limit in
  // force.
  if (std::isfinite(miterLimit) && miterLimit >= 1) builder.MiterLimit(miterLimit);
  // A custom array replaces the preset entirely, including the round cap that a dotted preset
  // would force.
  if (!shape.StrokeDashArray().empty()) {
    builder.StrokeDash(shape.StrokeDashArray(), shape.StrokeDashOffset());
  } else {
    ApplyStrokeDashStyle(builder, shape.StrokeDashStyle, shape.StrokeLineCap.has_value(), shape.StrokeWidth);
  }
}

bool RequiresExactStrokeWriter(const OfficeShape& shape) noexcept {
  // An unset join does not compare equal to Miter, so only an explicit miter join counts.
  return !shape.StrokeDashArray().empty() || std::fabs(shape.StrokeDashOffset()) > kExactStrokeTolerance ||
         shape.StrokeLineJoin == OfficeStrokeLineJoin::Miter ||
         std::fabs(shape.StrokeMiterLimit() - kShapeDefaultMiterLimit) > kExactStrokeTolerance;
}

double PdfPaintMiterLimit(const OfficeShape& shape) noexcept {
  return shape.Transform || RequiresExactStrokeWriter(shape) ? shape.StrokeMiterLimit()
                                                             : kPdfDefaultMiterLimit;
}

}  // namespace marlune::pdf
