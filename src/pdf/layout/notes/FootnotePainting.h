#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Paints units [start, start + count) of a note story into the current page
// from y down, x measured from the left margin of the current options;
// leaves y below the last unit. Paragraph and list lines are painted as
// slices of their paragraph or item, rules and pictures where their units
// stand, a cell's whole blocks by the body flow, bookmarks as named
// destinations at the top of what follows them, and panels around their
// units with the edges and paddings of the pieces they are cut into.
void PaintFootnoteUnits(LayoutContext& context, const FootnoteStory& story, std::size_t start,
                        std::size_t count, double& y);

// Paints a planned fragment the same way, its tables as their plans cut
// them; trailing spacing the fragment's height left out is not painted.
void PaintFootnoteFragment(LayoutContext& context, const FootnoteStory& story,
                           const NoteFlowFragment& fragment, double& y);

}  // namespace marlune::pdf
