#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/IPdfBlock.h"

namespace marlune::pdf {

// A floating table met while a keep chain or a block sequence is measured
// stands at its position, not in the flow: its rectangle is added for the
// current page (the measurement's scope drops it again) and bottom receives
// its lowest edge. False for any other block, which the caller measures in
// the flow; a table without columns or rows takes no room (bottom is the
// cursor).
bool TryMeasureFloatingTable(LayoutContext& context, const IPdfBlock& block, double fontSize, double width,
                             double& bottom);

}  // namespace marlune::pdf
