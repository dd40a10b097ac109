#pragma once

#include <cstdint>
#include <optional>

#include "core/drawing/OfficeShape.h"

namespace marlune::pdf {

// The two lines of a shape's double stroke as a stroke-only path of their
// own: every flattened contour offset by a third of the stroke width to
// either side (mitred corners, bevelled where a corner turns too sharply),
// each line a third of the width wide, in the stroke's colour, opacity, dash,
// join and cap, under the shape's clip and transform (the identity when it
// has none), on a canvas of the shape's size (each side at least 0.0001).
// None unless the shape has a double solid-colour stroke wider than 0.
std::optional<core::drawing::OfficeShape> CreateDoubleStrokeLines(const core::drawing::OfficeShape& shape,
                                                                  std::int64_t pointLimit);

}  // namespace marlune::pdf
