#pragma once

#include <string>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"

namespace marlune::pdf {

// Holds the canvas until the next block lands.
void QueueCanvasBlock(LayoutContext& context, const PdfCanvasBlock& canvas);
// Holds the anchored canvas of a paragraph, heading or panel block (its
// style's), so that it is painted where the block lands.
void QueueAnchoredCanvas(LayoutContext& context, const IPdfBlock& block);

// Paints the waiting canvases on the current page (started when none is
// open), paragraph-anchored items from the top y (PDF coordinates, from the
// page's bottom); nothing waits afterwards. Items are painted in list
// order: clips and effects around what they hold, links, pictures and form
// fields placed inside them cut or moved with them.
void PaintPendingCanvases(LayoutContext& context, double top);

// Paints the canvas's items on the current page (started when none is
// open); paragraph-anchored items hang from the paragraph's top while a
// paragraph canvas is painted, else from the cursor.
void RenderCanvasBlock(LayoutContext& context, const PdfCanvasBlock& canvas);
// Paints the canvas a paragraph anchors, its items hanging from the
// paragraph's top (PDF y); the paragraph-canvas switch and y are on for
// the paint and restored after it, also on failure.
void RenderParagraphCanvas(LayoutContext& context, const PdfCanvasBlock& canvas, double paragraphTop);
// RenderParagraphCanvas with the canvas's anchored pictures hanging from
// pictureTop instead; the picture-paragraph switch and y are restored the
// same way.
void RenderPictureParagraphCanvas(LayoutContext& context, const PdfCanvasBlock& canvas, double paragraphTop,
                                  double pictureTop);

// The content behind-text canvases painted on the current page, put before
// all other content of the page by ascending order (equal orders as they
// came); nothing waits afterwards.
void PlaceBehindTextContent(LayoutContext& context);

// Checks an item's box (points from the page's top-left corner) before it
// is painted: finite coordinates ("<label> coordinates must be finite."),
// finite, non-negative sizes not both 0, and, outside clips, effects and
// wrappers, no edge past the page's right or bottom ("<label> exceeds the
// current page bounds.", 0.001 pt of tolerance).
void ValidateCanvasBox(const LayoutContext& context, const std::string& label, double x, double y,
                       double width, double height);

}  // namespace marlune::pdf
