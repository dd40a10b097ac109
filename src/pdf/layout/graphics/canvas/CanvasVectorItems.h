#pragma once

#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasItems.h"

namespace marlune::pdf {

// The shape and drawing items of a page canvas, painted with their box's
// top-left corner at (x, y) (points from the page's top-left corner, y
// down; the item's own position with its wrappers' offsets). Their links
// turn with them.

// The shape's geometry carries its rotation already; only its link is
// turned.
void RenderCanvasShape(LayoutContext& context, const PdfCanvasShapeItem& item, double x, double y);
// The scene fitted to the item's box (scaled as one group when the sizes
// differ by more than 1e-4 of a point per point) and turned about the box's
// centre.
void RenderCanvasDrawing(LayoutContext& context, const PdfCanvasDrawingItem& item, double x, double y);
// The scene scaled by (scaleX, scaleY) about its top-left corner at page
// (left, top), top in PDF space.
void DrawScaledCanvasDrawing(LayoutContext& context, const core::drawing::OfficeDrawing& scene, double top,
                             double left, double scaleX, double scaleY);

}  // namespace marlune::pdf
