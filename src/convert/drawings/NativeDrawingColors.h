#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/drawing/gradients/OfficeLinearGradient.h"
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
// default table (its raw name), then its transforms; literal colours
// without a theme. False when nothing resolves.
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

// The shape properties' a:gradFill as a two-colour linear gradient from
// its first to its last resolvable stop by position.
bool TryGetNativeDrawingGradientFill(pugi::xml_node shapeProperties,
                                     core::drawing::OfficeLinearGradient& gradient,
                                     const NativeDrawingThemeColors* themeColors);
// Horizontal near 0 and 180 degrees, vertical near 90 and 270, otherwise
// diagonal down.
core::drawing::OfficeLinearGradient CreateNativeDrawingLinearGradient(pugi::xml_node linear,
                                                                      const core::OfficeColor& start,
                                                                      const core::OfficeColor& end);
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
