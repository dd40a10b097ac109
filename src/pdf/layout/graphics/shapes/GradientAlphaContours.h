#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/gradients/OfficeLinearGradient.h"
#include "core/drawing/gradients/OfficeRadialGradient.h"
#include "core/text/FilledContourInkBounds.h"

namespace marlune::pdf {

// Takes a contour of the shape's own frame to the measuring space, charging
// its points.
using ShapeContourMap = std::function<std::vector<core::OfficePoint>(const std::vector<core::OfficePoint>&)>;

// Where a gradient paint leaves ink at all, as even-odd contours of the
// measuring space to clip the painted contours (given in the shape's frame)
// with. None when the ink cannot be restricted that way (a radial gradient
// that spreads, has an outside colour, is not concentric or does not grow);
// an empty restriction when there is no gradient or no transparent stop;
// an empty list of contours when nothing is visible.
struct GradientAlphaRestriction {
  bool Restricts = false;
  core::text::InkContours Contours;
};
std::optional<GradientAlphaRestriction> TryCreateGradientAlphaContours(
    const core::drawing::OfficeShape& shape, const core::text::InkContours& filled,
    const ShapeContourMap& map, const std::function<void(std::int64_t)>& chargePoints,
    const core::drawing::OfficeLinearGradient* linear, const core::drawing::OfficeRadialGradient* radial);

}  // namespace marlune::pdf
