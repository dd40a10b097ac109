#pragma once

#include <optional>
#include <string_view>

#include "core/drawing/OfficeShape.h"
#include "pdf/layout/graphics/shapes/ShapePaintBounds.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfWriter {

// What a header or footer shape paints with its box's bottom-left corner at
// (x, y): its own fill and stroke, and the layers of its unblurred shadow.
// None for a shape with an empty clip or nothing measurable; what cannot be
// assessed is reported to the options under the label.
std::optional<ShapePaintBounds> TryGetHeaderFooterShapeBounds(const core::drawing::OfficeShape& shape,
                                                              PdfCreateOptions* options,
                                                              std::string_view label, double y, double x);

// The box of a shape at (x, y) grown by half the stroke width (times the
// miter limit in force for a mitred polygon or path), under its transform.
ShapePaintBounds GetHeaderFooterShapeLayerBounds(const core::drawing::OfficeShape& shape, double x, double y,
                                                 double strokeWidth);
// Polygons and paths whose join is unset or mitred.
bool UsesPdfMiterJoinEnvelope(const core::drawing::OfficeShape& shape) noexcept;
// The union of the bounds so far (none at first) and the rectangle.
void IncludeShapeBounds(std::optional<ShapePaintBounds>& bounds, const ShapePaintBounds& rectangle) noexcept;

}  // namespace marlune::pdf::PdfWriter
