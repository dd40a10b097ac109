#pragma once

#include <vector>

#include "core/drawing/OfficeShape.h"

namespace marlune::pdf {

// The shapes of a stroked line's or open path's end markers, start first:
// each a path on the line's own box (its sides at least 0.0001), so that the
// marker keeps the line's coordinates. Closed markers are filled with the
// stroke colour (at the stroke's opacity); the open arrow is stroked with the
// line's stroke colour, opacity, width, dash, cap, join and miter limit. None
// without a stroke, without markers or without usable ends.
std::vector<core::drawing::OfficeShape> CreateLineMarkerShapes(const core::drawing::OfficeShape& shape);

}  // namespace marlune::pdf
