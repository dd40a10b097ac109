#pragma once

#include <pugixml.hpp>

#include "convert/drawings/NativeDrawingColors.h"
#include "core/drawing/OfficeShape.h"
#include "core/office/OfficeStrokeDashStyle.h"

namespace marlune::word {
class WordShape;
}

namespace marlune::convert {

// Paints a built shape from its markup: the fill (none for lines) from
// a:noFill, a gradient, a:solidFill or the literal fill colour; the
// outline from a:ln (a:noFill: none), a VML shape's stroked flag (on when
// absent) or a line's own, in an opaque colour with the DrawingML alpha as
// stroke opacity or in the outline's gradient, its weight (1 pt by
// default, 0.75 pt for VML), its dash and its compound line.
void ApplyNativeShapeStyle(core::drawing::OfficeShape& shape, const word::WordShape& source,
                           const NativeDrawingThemeColors& themeColors);

// a:prstDash by name: dot and dash together dash-dot, else dot, else
// dash, else solid (any case).
core::OfficeStrokeDashStyle MapNativeDrawingPresetDash(pugi::xml_node outline);

// a:ln/@cmpd "dbl" draws two lines; every other compound (none, "sng",
// the thick-and-thin pairs and "tri") one.
core::drawing::OfficeStrokeCompound MapNativeDrawingCompoundLine(pugi::xml_node outline);

}  // namespace marlune::convert
