#pragma once

#include <string>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"

namespace marlune::pdf {

// Holds the canvas until the next block lands.
void QueueCanvasBlock(LayoutContext& context, const PdfCanvasBlock& canvas);

// Paints the waiting canvases on the current page (started when none is
// open), paragraph-anchored items from the top y (PDF coordinates, from the
// page's bottom); nothing waits afterwards. Items are painted in list
// order: clips and effects around what they hold, links, pictures and form
// fields placed inside them cut or moved with them.
void PaintPendingCanvases(LayoutContext& context, double top);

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
