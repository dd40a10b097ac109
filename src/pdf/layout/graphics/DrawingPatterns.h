#pragma once

#include "core/drawing/effects/OfficeDrawingTilingPattern.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// A tiling pattern of a scene whose top-left corner stands at page (left,
// top), top in PDF space: the tile is written once as the cell of a page
// group that fills the pattern's area, and the tile's links are copied to
// every tile that falls in the area (within the pass's tile budget, else an
// InvalidOperationError before any copy). A pattern of opacity 0 paints
// nothing.
void DrawDrawingPatternAt(LayoutContext& context, const core::drawing::OfficeDrawingTilingPattern& pattern,
                          double left, double top);

}  // namespace marlune::pdf
