#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/images/PdfImageStyle.h"

namespace marlune::pdf {

// The picture items of a page canvas, their box's top-left corner at (x, y)
// (points from the page's top-left corner, y down; the item's own position
// with its wrappers' offsets).

// The box held to the page ("Canvas image") and the style to the box, then
// the picture as a page image turned and flipped by the item: a picture of
// the page's own flow drawn at this point of the content, an anchored one
// from its record in its stack. An SVG picture of the flow is drawn as
// vectors here instead (RenderCanvasSvgImage).
void RenderCanvasImage(LayoutContext& context, const PdfCanvasImageItem& item, double x, double y);
// The SVG picture planned into its box (bottom in PDF space) by the style's
// fit and crop, turned about the box's centre and flipped by the item and
// the style, clipped by the style's clip path (or the box when the fit
// crops it) and painted as a drawing picture at this point of the content;
// the page image record it would have been only carries its link.
void RenderCanvasSvgImage(LayoutContext& context, const PdfCanvasImageItem& item, double x, double bottom,
                          const PdfImageStyle& style);
// A picture whose box (bottom in PDF space), mapped through the canvas
// transform, reaches past the physical page (0.001 pt of tolerance) is cut
// by it: the report says so.
void ReportAnchoredImagePageClipping(LayoutContext& context, double x, double bottom, double width,
                                     double height);

}  // namespace marlune::pdf
