#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/office/OfficePathCommand.h"

namespace marlune::pdf {

// Clipping paths, each ending with its clip operator and " n\n"; the caller
// brackets the clip and what it governs with save and restore. The page
// forms place the box by its bottom-left corner (x, y); the local forms
// draw in a frame a matrix already maps (origin at the box's top left, y
// down).

// The outline of a shape: rectangles, ellipses and rounded rectangles by
// the non-zero rule, polygons and paths by the shape's; a line (or any other
// kind) clips nothing and writes nothing.
void AppendShapeClipPath(std::string& content, const core::drawing::OfficeShape& shape, double x, double y);
void AppendLocalShapeClipPath(std::string& content, const core::drawing::OfficeShape& shape);

// A clip region whose origin is the top-left corner of a box of the height;
// an empty clip is a zero-size rectangle, which hides everything after it.
void AppendClipPath(std::string& content, const core::drawing::OfficeClipPath& clip, double x, double y,
                    double boxHeight);
void AppendLocalClipPath(std::string& content, const core::drawing::OfficeClipPath& clip);

// A move to the first point and a line to each further one, not closed;
// empty for no points.
std::vector<core::OfficePathCommand> ConvertPolygonToPath(std::span<const core::OfficePoint> points);

}  // namespace marlune::pdf
