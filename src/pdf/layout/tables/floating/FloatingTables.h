#pragma once

#include <optional>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/tables/PdfTablePosition.h"

namespace marlune::pdf {

// The options that place page- and margin-anchored content: the current
// page's (mirrored margins on even pages), else the layout's.
const PdfCreateOptions& PageAnchorOptions(const LayoutContext& context);

// The left edge of a floating table of the width on the current page: its
// anchor's area (text column, margins or page), its alignment (left and
// right swap on even pages when mirrored) and its horizontal offset.
double PositionTableX(const LayoutContext& context, const PdfTablePosition& position, double width);

// The top edge (PDF y) of a floating table of the height: its anchor's
// area top (the cursor for the text anchor), the vertical alignment (inside
// and outside follow the page's parity) and the vertical offset.
double PositionTableY(const LayoutContext& context, const PdfTablePosition& position, double height);

// Moves the cursor below every other floating table of the current page
// that the table (its block's instance id; height, width, left edge x)
// would overlap, unless both allow it.
void AvoidFloatingTable(LayoutContext& context, const PdfTablePosition& position, std::uint64_t table,
                        double height, double width, double x);

// The rectangle a table (its block's instance id; top-left corner x, top)
// keeps text out of with its distances on the current page.
FloatingTableExclusion FloatingTableExclusionOf(const LayoutContext& context,
                                                const PdfTablePosition& position, std::uint64_t table,
                                                double x, double top, double width, double height);

// Records the rectangle a caption or row segment of the table occupies on
// the current page, forgetting those of other pages; the segments of one
// table on a page widen one rectangle. flowY: where the flow stood on this
// page when the table began, none on a page the table continues onto; a
// table set down its page or margin is handed to the next pass with it.
void ReserveFloatingTable(LayoutContext& context, const PdfTablePosition& position, std::uint64_t table,
                          double x, double top, double width, double height,
                          std::optional<double> flowY = std::nullopt);

// Whether a floating table stands on the current page.
bool HasFloatingTables(const LayoutContext& context);

// Moves the cursor below the floating tables of the current page that a
// block of the height, as wide as the text column, would overlap.
void AvoidFloatingBlock(LayoutContext& context, double height);

// The narrowest free width a line beside a floating table may take in a
// frame of the width: at least 24 pt and two default font sizes, never
// wider than the frame.
double FloatingTextMinimumWidth(const LayoutContext& context, double minimumWidth, double frameWidth);

// Where a line stands beside the floating tables of the current page: the
// left edge and width of its frame, and how far below the asked y it goes.
struct FloatingTextFrame {
  double X = 0;
  double Width = 0;
  double Drop = 0;
};

// The widest free stretch of the frame (frame width at frameX) beside the
// floating tables a line of the height with its top at y overlaps, when it
// is at least FloatingTextMinimumWidth wide; else the line moves below the
// lowest table that blocks it and tries again. When no table blocks the
// line, it takes the whole frame where it stands.
FloatingTextFrame GetFloatingTextFrame(const LayoutContext& context, double minimumWidth, double lineHeight,
                                       double y, double frameWidth, double frameX);

}  // namespace marlune::pdf
