#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "convert/drawings/vml/NativeVmlValues.h"
#include "core/office/OfficePoint.h"

namespace marlune::convert {

// The coordinate frame a VML element is placed in: its container's box in
// canvas points and the container's coordinate size and origin.
struct NativeVmlFrame {
  double ParentX = 0;
  double ParentY = 0;
  double ParentWidth = 0;
  double ParentHeight = 0;
  double CoordWidth = 0;
  double CoordHeight = 0;
  double OriginX = 0;
  double OriginY = 0;
};

struct NativeVmlBox {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  // Whether the style's mso-position-horizontal (-vertical) alignment, not
  // its offset, places the box across (down): an alignment other than
  // "absolute" and no explicit offset.
  bool AlignedHorizontally = false;
  bool AlignedVertically = false;
};

// The element's box in canvas points from its style (width, height, left,
// top, their margin- and mso-…-percent forms) in the frame, a size that
// is a share of the page before width and height; a line without
// a size takes its end points; centre, right and bottom alignments are
// against the page. None unless both sides are above 0.
std::optional<NativeVmlBox> TryGetNativeVmlBox(pugi::xml_node element, const NativeVmlStyle& style,
                                               const NativeVmlFrame& frame, double pageWidth,
                                               double pageHeight);

// The offsets of a line's from and to points in the frame (left and top
// of the smaller ends) and their distances, each at least 0.01; none when
// the ends meet.
std::optional<NativeVmlBox> TryGetNativeVmlLineBounds(pugi::xml_node line, const NativeVmlFrame& frame);
// "x,y" as positions in the frame; an unresolved part is 0, another form
// (0, 0).
core::OfficePoint ParseNativeVmlFramePoint(std::string_view text, const NativeVmlFrame& frame);
// The property is present, and either no alignment is or it is not a zero
// offset.
bool HasNativeVmlExplicitPosition(const NativeVmlStyle& style, std::string_view name, bool alignmentPresent);

}  // namespace marlune::convert
