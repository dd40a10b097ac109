#pragma once

#include <cstddef>

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

// Paints units [start, start + count) of a note story into the current page
// from y down, x measured from the left margin of the current options;
// leaves y below the last unit. Paragraph lines are painted as slices of
// their paragraph, whole blocks by the body flow, bookmarks as named
// destinations at the top of what follows them.
void PaintFootnoteUnits(LayoutContext& context, const FootnoteStory& story, std::size_t start,
                        std::size_t count, double& y);

}  // namespace marlune::pdf
