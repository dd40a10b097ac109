#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "convert/drawings/vml/NativeVmlFormulas.h"
#include "core/drawing/OfficeShape.h"

namespace marlune::convert {

// A freeform v:shape of width x height points: its path (inherited from
// its shape type, null without one, when it has none) read as commands
// over its formulas, else the numbers of the path as a polygon; none when
// neither gives an outline with an area. A shape drawn at `scale` of its
// own size scales its path with it: without a coordinate size the path's
// units are points of the shape's own size, so a path that runs past its
// box shrinks with the box.
std::optional<core::drawing::OfficeShape> TryCreateNativeVmlPathShape(pugi::xml_node shape,
                                                                      pugi::xml_node shapeType, double width,
                                                                      double height, double scale = 1);
// The commands of the path language (m l t r c v q x e) with their points
// scaled from the coordinate size to the shape, moved to start at the
// box's corner; none for fewer than two drawing commands or no area.
std::optional<core::drawing::OfficeShape> TryCreateNativeVmlCommandPath(std::string_view path,
                                                                        const NativeVmlFormulaValues& values,
                                                                        double coordWidth, double coordHeight,
                                                                        double width, double height);
// The one shape type known by its id alone, the pentagon arrow
// "#_x0000_t15", its shoulder at the first adjustment; none for others.
std::optional<core::drawing::OfficeShape> TryCreateNativeVmlBuiltInShapeType(pugi::xml_node shape,
                                                                             double width, double height);

}  // namespace marlune::convert
