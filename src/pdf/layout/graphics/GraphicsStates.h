#pragma once

#include <optional>
#include <string>

#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// The name of the current page's graphics state for the opacities and the
// blend mode (starting the page when none is open), or none when the paint
// is opaque and normal.
std::optional<std::string> EnsureGraphicsState(LayoutContext& context,
                                               core::drawing::OfficeBlendMode blendMode, double fillOpacity,
                                               double strokeOpacity);

// The colour as a PDF paint: none when absent or fully transparent. A theme
// colour never resolved is an InvalidOperationError.
std::optional<core::OfficeColor> ToPdfColor(const std::optional<core::OfficeColor>& color);

}  // namespace marlune::pdf
