#pragma once

#include <cstddef>
#include <functional>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {

// Told the PDF y of the top of the heading's first placed line.
using HeadingPlacementCallback = std::function<void(double)>;

inline constexpr const char* kHeadingFirstLineMessage =
    "Heading spacing and first line exceed the available page content height.";
inline constexpr const char* kHeadingLineHeightMessage =
    "Heading line height exceeds the available page content height.";

// Places a heading of the body flow like a short paragraph: it moves on with
// the blocks it keeps with, stays whole on a page where it fits, records its
// outline entry on the page where it starts (when the options ask for
// heading outlines), links its lines when it carries a link and paints every
// slice with the paragraph painter. Leaves the cursor below its spacing
// after. next is the block that follows (null at the end of the flow);
// placement, when set, is told the top of the heading's first line where it
// lands. Content that fits no page is an ArgumentError with a message above.
void RenderHeadingFlowBlock(LayoutContext& context, const HeadingBlock& block,
                            const HeadingPlacementCallback& placement, const PdfBlockList& blocks,
                            std::size_t index, const IPdfBlock* next);

}  // namespace marlune::pdf
