#pragma once

#include <optional>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/IPdfBlock.h"

namespace marlune::pdf {

// Whether the block goes below the floating tables of its page rather than
// beside them: headings, lists, pictures, rules, form fields, shapes,
// drawings, rows, containers and tables in the flow.
bool KeepsClearOfFloatingTables(const LayoutContext& context, const IPdfBlock& block);

// Moves the cursor below the floating content of the current page that a
// block of the height would overlap across the text column: the floating
// tables, for blocks that keep clear of them, and the wrapped pictures
// already placed in this pass, for those of them that do not wrap their
// own lines (not headings and panels). Nothing happens on a page without
// such content.
void AvoidFloatingContent(LayoutContext& context, const IPdfBlock& block, double height);

// The same before the block is laid out, measured at the default font
// size (a panel whose height cannot be known takes the whole frame); a list
// or a table in the flow by its first line or row, as it keeps clear of
// that content piece by piece.
void AvoidFloatingContentBefore(LayoutContext& context, const IPdfBlock& block);

// The top of the highest floating content the block keeps clear of that
// lies below the cursor across the text column (the cursor itself when
// such content reaches up to it); none without it.
std::optional<double> NextFloatingContentTop(const LayoutContext& context, const IPdfBlock& block);

}  // namespace marlune::pdf
