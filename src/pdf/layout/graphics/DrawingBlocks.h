#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/canvas/ShapeBlock.h"

namespace marlune::pdf {

// The painting of shape and drawing blocks aligned in a frame of that left
// edge and width, with their top at page y `top`, inside the figure's
// marked content when the style carries alternative text.

// The scene painted for a drawing block: its own, or, when it is fitted to a
// narrower frame, a scene of the fitted size holding it scaled as one opaque
// effect group (kept in `fitted`).
const core::drawing::OfficeDrawing& ResolveDrawingFlowScene(
    const DrawingBlock& block, const PdfDrawingStyle& style, double frameWidth,
    std::unique_ptr<core::drawing::OfficeDrawing>& fitted);

// What the drawing nests opens no marked content of its own. Both give the
// structure number of the figure their marked content registered (tagged
// output only), for the links over them.
std::optional<std::int32_t> DrawDrawingAt(LayoutContext& context, const DrawingBlock& block,
                                          const PdfDrawingStyle& style, double left, double frameWidth,
                                          double top);
std::optional<std::int32_t> DrawShapeAt(LayoutContext& context, const ShapeBlock& block,
                                        const PdfDrawingStyle& style, double left, double frameWidth,
                                        double top);

}  // namespace marlune::pdf
