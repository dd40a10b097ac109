#pragma once

#include "pdf/layout/LayoutContext.h"
#include "pdf/model/PdfCanvasBlock.h"

namespace marlune::pdf {

// Holds the canvas until the next block lands.
void QueueCanvasBlock(LayoutContext& context, const PdfCanvasBlock& canvas);

// Paints the waiting canvases on the current page (started when none is
// open), paragraph-anchored items from the top y (PDF coordinates, from the
// page's bottom); nothing waits afterwards.
void PaintPendingCanvases(LayoutContext& context, double top);

}  // namespace marlune::pdf
