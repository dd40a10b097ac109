#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {

// Heights of a heading before it is placed, for the keep rules (points).

// Its resolved style says so; a heading without a style always keeps with
// the next block.
bool HeadingKeepsWithNext(const LayoutContext& context, const HeadingBlock& block);
// Spacing before and one leading: what must fit before the heading starts;
// beside wrapped pictures or floating tables, its first line wrapped there
// in the frame (width, left margin).
double MeasureHeadingFirstVisual(LayoutContext& context, const HeadingBlock& block, double width,
                                 double leftMargin);
// Spacing before, the wrapped lines (around the wrapped pictures and
// floating tables of the page) and the spacing after.
double MeasureHeadingBlockHeight(LayoutContext& context, const HeadingBlock& block, double width,
                                 double leftMargin);

}  // namespace marlune::pdf
