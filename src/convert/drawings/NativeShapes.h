#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/vml/NativeVmlShapeTypes.h"
#include "core/drawing/OfficeShape.h"

namespace marlune::word {
class WordSection;
class WordShape;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeObjectParagraphSpacing;
class WordPdfExportOptions;

// A Word shape in the flow: a hidden one keeps its height (plus the spacing
// after) as a spacer; an anchored shape (a DrawingML anchor, an absolutely
// positioned VML shape) that the anchored placement takes (with export
// options) stands at its anchor, and one it refuses is flowed with
// "native-anchored-shape-flowed"; any other one that can be built becomes
// a shape block, left-aligned with the spacing after, shrunk in proportion
// to fit the page's text area when it is larger. With a collector the
// flowed action is gathered (placed out of line for VML and anchored
// shapes) instead of written. A VML shape's type is looked up once, in the
// conversion's index. Without export options every shape that is drawn
// takes the flow. Shapes a cover page's canvas draws are left to it. False
// when nothing was written, placed or gathered.
bool RenderNativeShape(INativePdfFlow& flow, const word::WordShape& shape, double spacingAfter,
                       NativeObjectParagraphSpacing* collector, const NativeDrawingThemeColors& themeColors,
                       NativeVmlShapeTypeIndex& shapeTypes, WordPdfExportOptions* options,
                       const word::WordSection* runningSection);

// The shape's one geometry, painted: a VML line from its end points, a
// polyline through its points (else its box), an oval, a rounded
// rectangle, a DrawingML preset, a freeform's path or built-in type, or a
// rectangle of its box, its geometry
// scaled by the factor (1 for its own size); a VML shape inherits from its
// shape type (null without one). None for a hidden shape and for one that
// cannot be built.
std::optional<core::drawing::OfficeShape> CreateNativeShape(const word::WordShape& shape,
                                                            const NativeDrawingThemeColors& themeColors,
                                                            pugi::xml_node vmlShapeType, double scale);
// Positioned on the page: a DrawingML anchor with a page-relative position,
// or an absolutely positioned VML shape whose horizontal or vertical
// position is relative to the page. Such a shape belongs at its page
// position, not in a flow or a header zone.
bool IsNativePageAnchoredShape(const word::WordShape& shape);
// The style's width and height when both are above 0, else the DrawingML
// extent's; none otherwise.
std::optional<std::pair<double, double>> GetNativeShapeDimensions(const word::WordShape& shape);
// The prst of the shape properties' a:prstGeom, when present and not blank.
std::optional<std::string> TryGetNativeDrawingPreset(const word::WordShape& shape);
// "line" (trimmed, any case) is a horizontal line across the middle of the
// box; other names through the preset table, none when unknown.
std::optional<core::drawing::OfficeShape> CreateNativeDrawingPresetShape(std::string_view name, double width,
                                                                         double height);
bool IsNativeDrawingLinePreset(std::string_view name);
// A closed polygon through "x,y" numbers split at blanks and ";", scaled by
// the factor; none for a piece that does not read, for two points or fewer
// and for points without an area.
std::optional<core::drawing::OfficeShape> TryCreateNativePolygonShape(std::string_view points, double scale);
// "x,y" with each part a VML length or a bare number (0 when unreadable);
// (0, 0) for any other form.
core::OfficePoint ParseNativeShapePoint(std::string_view text);
double ParseNativeShapePointPart(std::string_view text);

}  // namespace marlune::convert
