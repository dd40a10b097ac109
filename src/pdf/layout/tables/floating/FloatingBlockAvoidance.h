#pragma once

#include "pdf/layout/LayoutContext.h"
#include "pdf/model/IPdfBlock.h"

namespace marlune::pdf {

// Whether the block goes below the floating tables of its page rather than
// beside them: headings, lists, pictures, rules, form fields, shapes,
// drawings, rows, containers and tables in the flow.
bool KeepsClearOfFloatingTables(const LayoutContext& context, const IPdfBlock& block);

// Moves the cursor below the floating tables of the current page that the
// block would overlap, for blocks that keep clear of them. Nothing happens
// on a page without floating tables.
void AvoidFloatingTablesBefore(LayoutContext& context, const IPdfBlock& block);

}  // namespace marlune::pdf
