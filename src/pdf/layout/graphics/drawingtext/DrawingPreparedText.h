#pragma once

#include "core/drawing/OfficeDrawingText.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// A text element whose glyphs were shaped beforehand, painted as those very
// glyphs' outlines (filled in the text colour, inside the frame when the
// text clips to it) under a span that reads as the text. Only one
// unwrapped, undecorated horizontal line in the prepared family and text
// qualifies; anything else, or an advance that is not a finite
// non-negative number, is a NotSupportedError before anything is written.
// The line is scaled horizontally to the element's advance width when it
// has one.
void DrawPreparedDrawingTextAt(LayoutContext& context, const core::drawing::OfficeDrawingText& text,
                               double left, double top);

}  // namespace marlune::pdf
