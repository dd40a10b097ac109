#pragma once

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingElement.h"
#include "core/drawing/OfficeDrawingGroup.h"
#include "pdf/layout/graphics/drawingtext/DrawingTextMetricsState.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// The painting of a drawing scene (origin at its top left, y down) whose
// left edge stands at page x `left` and whose top edge at page y `top`: an
// element at scene (X, Y) of height H has its bottom-left corner at page
// (left + X, top - Y - H).

// Every element in order, testing the cancellation token before each. The
// text of a top-level scene (no state given) is measured with metrics of
// its own; nested scenes are handed their parent's state.
void DrawDrawingElements(LayoutContext& context, const core::drawing::OfficeDrawing& drawing, double left,
                         double top, DrawingTextMetricsState* state = nullptr);
// One element by its kind; a kind without a painter is a NotSupportedError
// "Vantrelox.Pdf does not yet support drawing elements of type " + the
// element's class + ".", and nothing of it is written.
void DrawDrawingElement(LayoutContext& context, const core::drawing::OfficeDrawingElement& element,
                        double left, double top, DrawingTextMetricsState& state);
// The transform applied about the scene origin (left, top) in top-left page
// coordinates (x right, y down from the top of the current page).
core::OfficeTransform ToTopLeftPageTransform(const LayoutContext& context, double left, double top,
                                             const core::OfficeTransform& transform);
// A nested scene inside its group's clip, offset by the group's content
// offset; a turned or flipped group is painted under its frame transform
// about its centre.
void DrawDrawingGroupAt(LayoutContext& context, const core::drawing::OfficeDrawingGroup& group, double left,
                        double top, DrawingTextMetricsState& state);

}  // namespace marlune::pdf
