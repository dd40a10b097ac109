#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/drawing/OfficeShape.h"

namespace marlune::convert {

// Paints a VML shape the way a drawing canvas shows it: filled (white by
// default) unless its fill is switched off or "none", with a v:fill
// gradient; outlined (black 0.75 pt by default) unless its stroke is
// switched off or "none", with the dash, cap, join and opacity of its
// v:stroke; values looked up on the shape's child, the shape, the shape
// type's child and the shape type (null without one) in turn. Then its
// shadow.
void ApplyNativeVmlShapeStyle(core::drawing::OfficeShape& shape, pugi::xml_node element,
                              pugi::xml_node shapeType);

// The parts of the style that the flow's own fill and outline rules do
// not cover: the v:fill gradient over the fill colour (unless the fill is
// off or none), no outline when the v:stroke or the shape type switches it
// off or colours it "none", else the v:stroke dash, cap, join and opacity
// of an outline, the shadow and the transform; the shape type as for the
// whole style.
void ApplyNativeVmlShapeEffects(core::drawing::OfficeShape& shape, pugi::xml_node element,
                                pugi::xml_node shapeType);

// The shape's own v:shadow unless switched off: its colour (black), its
// opacity (0.5) and its offset (2, 2), without blur.
void ApplyNativeVmlShapeShadow(core::drawing::OfficeShape& shape, pugi::xml_node element);
// Flip about the centre, then the clockwise rotation about the centre,
// after any transform the shape has.
void ApplyNativeVmlShapeTransform(core::drawing::OfficeShape& shape, pugi::xml_node element);
// The style's rotation, else the attribute: "fd" in 65,536ths of a degree,
// "deg" cut; none when unreadable.
std::optional<double> GetNativeVmlRotationDegrees(pugi::xml_node element);

core::OfficeStrokeDashStyle MapNativeVmlStrokeDashStyle(std::string_view text);
std::optional<core::drawing::OfficeStrokeLineCap> MapNativeVmlStrokeLineCap(std::string_view text);
std::optional<core::drawing::OfficeStrokeLineJoin> MapNativeVmlStrokeLineJoin(std::string_view text);
// Horizontal near 0 and 180 degrees, vertical near 90 and 270 (within
// 22.5), else diagonal down.
core::drawing::OfficeLinearGradient CreateNativeVmlLinearGradient(std::string_view angle,
                                                                  core::OfficeColor start,
                                                                  core::OfficeColor end);

}  // namespace marlune::convert
