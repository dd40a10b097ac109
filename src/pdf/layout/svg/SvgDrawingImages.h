#pragma once

#include <array>
#include <cstdint>

#include "core/drawing/OfficeDrawingImage.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/writer/images/SvgFormRegistry.h"

namespace marlune::pdf {

// SVG pictures met while a drawing or a canvas is painted, drawn at this
// point of the content of the scene whose top-left corner stands at page
// (left, top), top in PDF space (y up).

// False, with nothing written, unless the picture is SVG (its bytes say so,
// or its content type when the bytes are of no known format); the scene is
// read from the bytes when none is given. As vectors: the shared form of
// the scene (none for opacity data, or when the scene gets none) or the
// scene itself, inside the picture's own marked content (a figure with its
// alternative text, recorded among the page's drawing accessibility),
// turned and flipped by its projection, at its opacity, clipped to its box
// and scaled so that the visible part of its crop fills the box; nothing it
// nests opens marked content or links. Else, with a
// "svg-image-raster-fallback" finding, a raster at the placed size drawn
// as a picture of the drawing with the structure values. The key
// registers the figure (the picture itself when null).
bool TryDrawSvgImageAt(LayoutContext& context, const core::drawing::OfficeDrawingImage& image,
                       PdfWriter::SvgScenePtr scene, const std::array<std::int32_t, 4>& structureValues,
                       double left, double top, const void* key = nullptr);

// The form drawn with its bottom-left corner at page (x, y) and listed once
// among the page's SVG forms.
void AppendSvgFormDraw(LayoutContext& context, const PdfWriter::SvgFormPtr& form, double x, double y);

}  // namespace marlune::pdf
