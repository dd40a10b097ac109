#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>

#include "core/drawing/gradients/OfficeLinearGradient.h"
#include "core/drawing/gradients/OfficeRadialGradient.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The theme's colours by scheme slot ("accent1", "dk1" ...), with the
// aliases bg1, tx1, bg2 and tx2.
using NativeDrawingThemeColors = std::map<std::string, core::OfficeColor, std::less<>>;

// The colour of a DrawingML colour element or of an element holding one:
// a scheme colour through the theme map (its typed name), else the
// default table (its raw name), then its transforms; a preset colour that
// names a theme role (a:prstClr val="accent1") likewise by the role's
// slot; literal colours without a theme. False when nothing resolves.
bool TryGetNativeDrawingColor(pugi::xml_node host, core::OfficeColor& color,
                              const NativeDrawingThemeColors* themeColors);
// The theme map of an a:clrScheme (empty without one).
NativeDrawingThemeColors GetNativeDrawingThemeColors(pugi::xml_node colorScheme);
// The main document's theme map: a drawing in a header or footer takes it
// too, and it does not change during a conversion, so it is built once.
class NativeDrawingThemeColorCache {
 public:
  const NativeDrawingThemeColors& For(word::WordDocument& document);

 private:
  std::mutex mutex_;
  const word::WordDocument* document_ = nullptr;
  NativeDrawingThemeColors colors_;
};
// Stores the source's colour under the alias unless the alias has one or
// the source has none.
void AddNativeDrawingThemeAlias(NativeDrawingThemeColors& colors, std::string_view alias,
                                std::string_view source);
// Office's default theme colours by name (trimmed, any case): dk1, dark1,
// text1, lt1 ... accent1 to accent6, hyperlink, followedhyperlink.
bool TryGetNativeDefaultThemeColor(std::string_view name, core::OfficeColor& color);
// The value of the first attribute whose local name equals the name
// ignoring case; none when that value is blank.
std::optional<std::string_view> GetNativeDrawingEnumAttributeValue(pugi::xml_node element,
                                                                   std::string_view localName);

// A DrawingML gradient as a shape paints it: along its a:lin direction,
// or, for an a:path gradient, outwards from the centre of its fill-to
// rectangle. Exactly one of the two is set.
struct NativeDrawingGradient {
  std::optional<core::drawing::OfficeLinearGradient> Linear;
  std::optional<core::drawing::OfficeRadialGradient> Radial;
};

// The a:gradFill of the host (shape properties, or an outline's a:ln)
// with every resolvable stop, sorted by position (one that does not read
// first); the first and last colours pad the ends. False with fewer than
// two resolvable stops.
bool TryGetNativeDrawingGradientFill(pugi::xml_node fillHost, NativeDrawingGradient& gradient,
                                     const NativeDrawingThemeColors* themeColors);
// Horizontal near 0 and 180 degrees, vertical near 90 and 270, otherwise
// diagonal down.
core::drawing::OfficeLinearGradient CreateNativeDrawingLinearGradient(
    pugi::xml_node linear, std::span<const core::drawing::OfficeGradientStop> stops);
core::drawing::OfficeLinearGradient CreateNativeDrawingLinearGradient(pugi::xml_node linear,
                                                                      const core::OfficeColor& start,
                                                                      const core::OfficeColor& end);
// A path gradient (circle, rect or shape) as circles in the shape's box
// from the centre of the a:fillToRect insets (the first stop) to the
// farthest corner (the last stop).
core::drawing::OfficeRadialGradient CreateNativeDrawingPathGradient(
    pugi::xml_node path, std::span<const core::drawing::OfficeGradientStop> stops);
// 60,000ths of a degree as degrees in [0, 360); 0 when absent.
double NormalizeNativeDrawingAngleDegrees(std::optional<double> angle);
// Within 22.5 degrees of the target, around the circle.
bool IsNativeDrawingAngleNear(double target, double angle);

// The colour of the outline's solid fill; false without one or with an
// outline that has a:noFill.
bool TryGetNativeDrawingOutlineColor(pugi::xml_node shapeProperties, core::OfficeColor& color,
                                     const NativeDrawingThemeColors* themeColors);
bool HasNativeDrawingOutlineNoFill(pugi::xml_node shapeProperties);

}  // namespace marlune::convert
