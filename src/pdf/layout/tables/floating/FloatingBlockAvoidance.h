#pragma once

#include "pdf/layout/LayoutContext.h"
#include "pdf/model/IPdfBlock.h"

namespace marlune::pdf {

// Moves the cursor below the floating tables of the current page that the
// block would overlap, for blocks that do not wrap beside them: headings, lists,
// pictures, rules, form fields, shapes, drawings, rows, containers and
// tables in the flow. Nothing happens on a page without floating tables.
void AvoidFloatingTablesBefore(LayoutContext& context, const IPdfBlock& block);

}  // namespace marlune::pdf
