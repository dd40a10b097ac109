#pragma once

#include <optional>
#include <pugixml.hpp>

#include "word/drawings/WordDrawingLayout.h"

namespace marlune::convert {

// Whether the VML element's style positions it absolutely.
bool IsNativeVmlAbsolutelyPositioned(pugi::xml_node element);

// An absolutely positioned VML drawable (a picture's v:shape, a v:rect ...)
// read as the anchor it stands for, so that it is placed as an anchored
// DrawingML drawing is: its box from the style against a page of that size
// (bare numbers are points), horizontally against the page, the margin or
// (mso-position-horizontal-relative "text" or none) the column, vertically
// against the page, the margin or (vertical "text" or none) its paragraph;
// mso-position-horizontal (-vertical) aligns it where no offset does; its
// w10:wrap type (none when absent) as the wrap, a negative z-index behind
// the text, and the z-index's size as its stacking order. None for an
// element that is not positioned absolutely or has no box. Other frames
// and alignments are kept as written, for the placement to refuse.
std::optional<word::WordDrawingLayoutInfo> ReadNativeVmlAnchorLayout(pugi::xml_node element, double pageWidth,
                                                                     double pageHeight);

}  // namespace marlune::convert
