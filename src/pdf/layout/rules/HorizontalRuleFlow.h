#pragma once

#include <cstddef>

#include "pdf/layout/passes/FixedFlowPlacement.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {

// The block's own rule style, else the options' default one, else a
// default style. Its setters keep every style valid.
const PdfHorizontalRuleStyle& ResolveHorizontalRuleStyle(const LayoutContext& context,
                                                         const HorizontalRuleBlock& block);
// The spacing before (none at a frame top), the thickness and the spacing after.
double MeasureHorizontalRuleHeight(const LayoutContext& context, const HorizontalRuleBlock& block);

// A rule in the flow: kept with the blocks after it when its style says so,
// then placed and painted across the frame.
void RenderHorizontalRuleFlowBlock(LayoutContext& context, const HorizontalRuleBlock& block,
                                   const PdfBlockList& blocks, std::size_t index, const IPdfBlock* next);
// Places the rule at the cursor, moving it whole to the next frame when it
// does not fit, and paints it centred below the cursor by half its thickness.
void RenderHorizontalRuleBlock(LayoutContext& context, const HorizontalRuleBlock& block,
                               FixedFlowFrame frame);

}  // namespace marlune::pdf
