#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

namespace ooxml {
class Part;
}

// DrawingML colours (a:srgbClr, a:scrgbClr, a:hslClr, a:sysClr, a:prstClr,
// a:schemeClr) resolved to literal colours: scheme colours through a colour
// map and the theme's a:clrScheme, then the element's transform children in
// document order. What cannot be resolved gives none, never an error.
class OfficeOpenXmlThemeColorResolver {
 public:
  static std::optional<OfficeColor> ResolveColorElement(pugi::xml_node element, pugi::xml_node colorScheme,
                                                        pugi::xml_node placeholderColor,
                                                        pugi::xml_node colorMap);
  // The element itself when it is a colour element, else its first colour
  // child by kind order (srgb, scrgb, hsl, scheme, sys, preset).
  static pugi::xml_node FindColorElement(pugi::xml_node element);
  static OfficeColor ApplyTransforms(const OfficeColor& color, pugi::xml_node element);
  // The colour an a:prstClr names, before its transforms: dk, lt and med
  // read as dark, light and medium, then a role name ("accent1", which
  // stays a role colour), a named colour or hexadecimal.
  static std::optional<OfficeColor> ParsePreset(pugi::xml_node element);
  static std::optional<OfficeColor> ResolveSchemeColor(pugi::xml_node colorScheme, std::string_view name);
  static std::string MapSchemeColor(std::string_view name, pugi::xml_node colorMap);
  // Indexes 0 to 11 fall back to the built-in default scheme.
  static std::optional<OfficeColor> ResolveSpreadsheetThemeColor(pugi::xml_node colorScheme, int index);
  static std::optional<OfficeColor> ResolveThemeEntry(pugi::xml_node schemeEntry);
  static bool HasUnsupportedTransforms(pugi::xml_node element);
  // The colour map a chart part's scheme colours go through: its own
  // c:clrMapOvr; else that of the first part pointing at it that hosts
  // charts (a Word main document: its settings' w:clrSchemeMapping; a slide,
  // slide layout or notes slide: its override, its layout's, its master's
  // p:clrMap; a master: its p:clrMap); a part of another kind (a header)
  // answers with the mapping of a Word main document pointing at it, when
  // one does. None when nothing applies.
  static pugi::xml_node ResolveChartColorMap(ooxml::Part& chartPart);

  // The automatic point colours of a pie, pie 3-D, bar-of-pie or doughnut
  // series of the chart part, when its chart varies
  // colours by point and not every point has a fill of its own; none
  // otherwise. With required, finding no colours is a NotSupportedError.
  static std::optional<std::vector<OfficeColor>> ReadRadialPalette(ooxml::Part& chartPart,
                                                                   pugi::xml_node series,
                                                                   std::int32_t pointCount,
                                                                   pugi::xml_node colorScheme, bool required,
                                                                   bool useDefaults);
  // Whether every point of every series has a solid, pattern or no fill of
  // its own (a gradient does not count); a doughnut of several series
  // passes over the series that fill themselves. False without series.
  static bool AllRadialPointsHaveExplicitFill(pugi::xml_node chartTypeElement, std::int32_t pointCount);
};

}  // namespace marlune::core
