#pragma once

#include <cstddef>

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

// Before a block that keeps with the next: when the chain it starts cites
// notes not planned yet (in its kept blocks, or in the first lines of the
// block that ends it) and those notes cannot start on this page below the
// whole chain, the chain moves to the next frame together, instead of
// leaving its first blocks behind when the citing line moves on. A chain
// no page holds, or one on a page without body content, stays; its lines
// then place their notes as they come.
void ReserveFootnoteKeepChain(LayoutContext& context, const PdfBlockList& blocks, std::size_t start);

}  // namespace marlune::pdf
