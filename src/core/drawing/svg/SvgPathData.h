#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/office/OfficePathCommand.h"

namespace marlune::core::drawing::svg {

// The commands of an SVG path's "d" data in absolute user coordinates:
// quadratic curves and elliptical arcs become cubic curves, so only move,
// line, cubic and close commands come out. As SVG renders a path up to its
// first error, parsing stops there and keeps what came before. False when
// more than `budget` commands would be written (the budget is decremented
// by what was written).
bool ParseSvgPathData(std::string_view data, std::vector<OfficePathCommand>& commands, std::size_t& budget);

// Appends the cubic curves of an elliptical arc from (x1, y1) to (x2, y2)
// with the SVG arc parameters; a radius of zero gives a straight line.
void AppendSvgArc(std::vector<OfficePathCommand>& commands, double x1, double y1, double rx, double ry,
                  double rotationDegrees, bool largeArc, bool sweep, double x2, double y2);

}  // namespace marlune::core::drawing::svg
