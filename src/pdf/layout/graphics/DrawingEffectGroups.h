#pragma once

#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "pdf/layout/graphics/drawingtext/DrawingTextMetricsState.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// A nested scene of a drawing whose origin stands at page (left, top),
// composited under its transform about that origin: inline when it is
// opaque, of normal blend and unmasked, else as a transparency group. A
// soft mask is painted first as a group of its own that the masked group
// names; a masked group that is also translucent or blended is nested in an
// outer group carrying its opacity and blend mode. A mask over a visible
// backdrop, or a luminosity mask weighing other than the PDF RGB luminance,
// is a NotSupportedError before anything is written. The group's and its
// mask's text are measured with the parent scene's state.
void DrawDrawingEffectAt(LayoutContext& context, const core::drawing::OfficeDrawingEffectGroup& group,
                         double left, double top, DrawingTextMetricsState& state);

}  // namespace marlune::pdf
