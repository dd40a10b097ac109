#pragma once

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

inline constexpr int kSpacerPageTraversalBound = 1000;

// Walks the blocks in order and hands each to its renderer. The one place
// that maps a block kind to its handling; a kind without a renderer is
// refused with its class name.
void ProcessBlocks(LayoutContext& context, const PdfBlockList& blocks, const IPdfBlock* owner);

// Moves the cursor down by the height, across pages. Whole empty pages that
// a tall spacer skips are counted against the page limit but not emitted.
void ConsumeSpacer(LayoutContext& context, double height);

// Bookmarks and section markers: they bind to the next visual block.
bool IsNonVisualFlowMarker(const IPdfBlock& block) noexcept;

}  // namespace marlune::pdf
