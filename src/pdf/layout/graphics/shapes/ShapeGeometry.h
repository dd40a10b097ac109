#pragma once

#include "core/drawing/OfficeShape.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/writer/pages/PageShadings.h"

namespace marlune::pdf {

// Paints one shape with its box's bottom-left corner at page (x, y): its
// shadow, its fill (solid or gradient) and stroke under the graphics state
// of their opacities, inside its clip. A shape whose clip is empty paints
// nothing at all. Shapes with a transform or a stroke the plain primitives
// cannot write take the transformed-shape writer. The line-end markers come
// last.
void DrawShapeGeometryAt(LayoutContext& context, const core::drawing::OfficeShape& shape, double x, double y);

// The shape's fill (solid or gradient, its shading added to the page's)
// and stroke (a double stroke as its two lines) at (x, y) inside its clip,
// under the graphics state the caller selected: no shadow, no markers.
void DrawShapeBodyAt(std::string& content, PdfWriter::PageShadings& shadings,
                     const core::drawing::OfficeShape& shape, double x, double y, bool opacityData);

// The shape's line-end markers, each on a box sharing the shape's top-left
// corner.
void DrawShapeMarkersAt(LayoutContext& context, const core::drawing::OfficeShape& shape, double x, double y);

}  // namespace marlune::pdf
