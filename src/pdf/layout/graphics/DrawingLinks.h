#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/canvas/ShapeBlock.h"

namespace marlune::pdf {

// The link annotation of a linked shape or drawing block painted with its
// top at page y `top` in a frame of that left edge and width. Nothing for an
// absent or empty target, nor for a relative one when the options give no
// catalog URI base to resolve it: the block is painted, unlinked, rather
// than the whole file refused.

// Over the shape's box under its transform; a box without width or height
// is widened to a band of half the stroke width (at least 0.5) either side,
// and the rectangle grows to the measured ink of the shape and its markers.
// Each link refers to the structure number of the figure painting the
// block registered, when it did (tagged output).
void AddShapeLinkAnnotation(LayoutContext& context, const ShapeBlock& block,
                            std::optional<std::int32_t> structureIndex, double top, double left,
                            double frameWidth, const PdfDrawingStyle& style);
// Over the box the drawing takes in the frame.
void AddDrawingLinkAnnotation(LayoutContext& context, const DrawingBlock& block,
                              std::optional<std::int32_t> structureIndex, double top, double left,
                              double frameWidth, const PdfDrawingStyle& style);

// A link over the rectangle (PDF page space) of a canvas item, under the
// same rule for its target.
void AddCanvasItemLinkAnnotation(LayoutContext& context, double x1, double y1, double x2, double y2,
                                 const std::optional<std::u16string>& uri,
                                 const std::optional<std::u16string>& contents,
                                 std::optional<std::int32_t> structureIndex = std::nullopt);

}  // namespace marlune::pdf
