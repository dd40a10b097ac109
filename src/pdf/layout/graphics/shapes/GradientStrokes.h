#pragma once

#include <cstdint>
#include <optional>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/geometry/OfficeStrokePointBudget.h"

namespace marlune::pdf {

// A gradient stroke as a shape of its own: the stroke's outline (each dash a
// closed contour) as a non-zero path filled with the stroke gradient at the
// stroke's opacity, under the shape's clip and transform (the identity when
// it has none), on a canvas of the shape's size (each side at least
// 0.0001). None when the stroke makes no contour of three points. A
// budget, when given, is charged by the stroking and with each kept
// contour's point count plus one (its close).
std::optional<core::drawing::OfficeShape> CreateGradientStrokeShape(
    const core::drawing::OfficeShape& shape, std::int64_t pointLimit,
    core::drawing::OfficeStrokePointBudget* budget = nullptr);

}  // namespace marlune::pdf
