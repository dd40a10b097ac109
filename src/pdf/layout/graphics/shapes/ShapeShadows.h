#pragma once

#include <optional>
#include <string>

#include "core/drawing/OfficeShape.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/writer/pages/PageGraphicsStates.h"

namespace marlune::pdf {

// Which of a shape's outlines its shadow repeats: the stroke of a line or of
// a stroked shape, the fill of a visibly filled one, and the fill of a shape
// that shows neither.
struct ShadowGeometry {
  bool Fill = false;
  bool Stroke = false;
};
ShadowGeometry ResolveShadowGeometry(const core::drawing::OfficeShape& shape);

// The shape's outline once in the shadow colour, solid, with the stroke
// width given; a line is never filled.
void DrawShapeShadowLayer(std::string& content, const core::drawing::OfficeShape& shape,
                          const core::OfficeColor& color, double x, double y, double strokeWidth, bool fill,
                          bool stroke);

// An unblurred reading of the shape's drop shadow at (x, y): translucent
// vector layers in the states of the page; nothing without a visible
// shadow.
void DrawShapeShadowLayersAt(std::string& content, PdfWriter::PageGraphicsStates& states,
                             const core::drawing::OfficeShape& shape, double x, double y);

// The shape's drop shadow behind its box at (x, y): nothing without a
// visible shadow; a blurred one as a picture, an unblurred one as
// translucent vector layers.
void DrawShapeShadowAt(LayoutContext& context, const core::drawing::OfficeShape& shape, double x, double y);

}  // namespace marlune::pdf
