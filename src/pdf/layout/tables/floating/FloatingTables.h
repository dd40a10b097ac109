#pragma once

#include "pdf/layout/LayoutContext.h"
#include "pdf/model/PdfTablePosition.h"

namespace marlune::pdf {

// The left edge of a floating table of the width on the current page: its
// anchor's area (text column, margins or page), its alignment (left and
// right swap on even pages when mirrored) and its horizontal offset.
double PositionTableX(const LayoutContext& context, const PdfTablePosition& position, double width);

// The top edge (PDF y) of a floating table of the height: its anchor's
// area top (the cursor for the text anchor), the vertical alignment (inside
// and outside follow the page's parity) and the vertical offset.
double PositionTableY(const LayoutContext& context, const PdfTablePosition& position, double height);

// Moves the cursor below every floating table of the current page that the
// table (height, width, left edge x) would overlap, unless both allow it.
void AvoidFloatingTable(LayoutContext& context, const PdfTablePosition& position, double height, double width,
                        double x);

// Records the rectangle the table (top-left corner x, top) occupies with
// its distances on the current page, forgetting those of other pages.
void ReserveFloatingTable(LayoutContext& context, const PdfTablePosition& position, double x, double top,
                          double width, double height);

// Whether a floating table stands on the current page.
bool HasFloatingTables(const LayoutContext& context);

// Moves the cursor below the floating tables of the current page that a
// block of the height, as wide as the text column, would overlap.
void AvoidFloatingBlock(LayoutContext& context, double height);

// The narrowest free width a line beside a floating table may take in a
// frame of the width: at least 24 pt and two default font sizes, never
// wider than the frame.
double FloatingTextMinimumWidth(const LayoutContext& context, double minimumWidth, double frameWidth);

}  // namespace marlune::pdf
