#pragma once

#include <string>

#include "core/drawing/OfficeShape.h"
#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf::PdfWriter {

// Paints a header or footer shape with its box's bottom-left corner at
// (x, y) into the page's content text, its opacities and gradients in the
// page's graphics states and shadings: the unblurred shadow, the fill and
// stroke (a gradient stroke as a filled outline after the unstroked shape),
// then the line-end markers on boxes sharing the shape's top-left corner.
// A shape with an empty clip paints nothing.
void DrawHeaderFooterShapeGeometryAt(std::string& content, Page& page,
                                     const core::drawing::OfficeShape& shape, double x, double y);

}  // namespace marlune::pdf::PdfWriter
