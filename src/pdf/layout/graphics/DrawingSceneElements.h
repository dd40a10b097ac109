#pragma once

#include <array>
#include <cstdint>

#include "core/drawing/OfficeDrawingImage.h"
#include "core/drawing/OfficeDrawingLink.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::pdf {

// The picture and link elements of a drawing scene whose top-left corner
// stands at page (left, top), top in PDF space (y up).

// An SVG picture is drawn here as vectors, or from a raster at its placed
// size (TryDrawSvgImageAt). Any other picture is admitted from its bytes (a
// refusal raises its error and adds nothing) and placed as a page image at
// (left + X, top - Y - H) of its projection, with its crop, turn, flips and
// opacity, drawn at this point of the content.
// The picture carries the current structure parent and the structure
// values given; it sits inside tagged content while a surrounding figure
// suppresses nested marked content.
void DrawDrawingImageAt(LayoutContext& context, const core::drawing::OfficeDrawingImage& image, double left,
                        double top, const std::array<std::int32_t, 4>& structureValues = {});
// The same placement of a picture already admitted as a raster.
void DrawPreparedDrawingImageAt(LayoutContext& context, const core::drawing::OfficeDrawingImage& image,
                                const PreparedImage& prepared, double left, double top,
                                const std::array<std::int32_t, 4>& structureValues = {});
// A link annotation over the element's box: a "#name" target goes to the
// named destination (percent escapes decoded), any other under the rule of
// every drawing link.
void DrawDrawingLinkAt(LayoutContext& context, const core::drawing::OfficeDrawingLink& link, double left,
                       double top);

}  // namespace marlune::pdf
