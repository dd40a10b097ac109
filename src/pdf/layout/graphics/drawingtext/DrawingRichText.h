#pragma once

#include <optional>

#include "core/drawing/OfficeDrawingRichText.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/graphics/drawingtext/DrawingTextMetricsState.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// A rich text element of a scene whose left edge stands at page x `left`
// and whose top edge at page y `top`: laid out in its frame less the
// padding with the scene's metrics, placed by its vertical alignment, each
// line aligned or justified, every segment written as a line of real text
// scaled to the width the layout gave it and clipped to the text area
// (widened to the painted ink where the text is not wrapped or may
// overflow). Nothing when there is no text or the padding leaves no room.
// The decoration colour, when given, replaces the segments' own for
// underlines and strike-throughs.
void DrawDrawingRichTextAt(LayoutContext& context, const core::drawing::OfficeDrawingRichText& text,
                           const std::optional<core::OfficeColor>& decorationColor,
                           DrawingTextMetricsState& state, double left, double top);

}  // namespace marlune::pdf
