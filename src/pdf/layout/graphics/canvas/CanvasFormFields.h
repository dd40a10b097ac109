#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"

namespace marlune::pdf {

// The form field items of a page canvas: a widget over the item's box, its
// top-left corner at (x, y) (points from the page's top-left corner, y
// down; the item's own position with its wrappers' offsets), held to the
// page ("Canvas form field") and carrying the item's values and style.
void RenderCanvasFormField(LayoutContext& context, const PdfCanvasFormFieldItem& item, double x, double y);

}  // namespace marlune::pdf
