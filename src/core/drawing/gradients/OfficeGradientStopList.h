#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/drawing/gradients/OfficeGradientStop.h"
#include "core/office/colors/OfficeGradientColorInterpolation.h"

namespace marlune::core::drawing {

using OfficeGradientStopList = std::shared_ptr<const std::vector<OfficeGradientStop>>;

// A checked, shared copy of a gradient's stops: at least two, the first at
// offset 0, the last at 1, offsets non-decreasing. `kind` ("linear",
// "radial") names the gradient in the messages.
OfficeGradientStopList ValidateGradientStops(std::span<const OfficeGradientStop> stops, const char* kind);

// Refuses an interpolation mode outside the enumeration ("interpolation").
void ValidateGradientColorInterpolation(OfficeGradientColorInterpolation interpolation);

}  // namespace marlune::core::drawing
