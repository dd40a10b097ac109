#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/office/OfficeColor.h"

namespace marlune::core {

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
  static std::optional<OfficeColor> ResolveSchemeColor(pugi::xml_node colorScheme, std::string_view name);
  static std::string MapSchemeColor(std::string_view name, pugi::xml_node colorMap);
  // Indexes 0 to 11 fall back to the built-in default scheme.
  static std::optional<OfficeColor> ResolveSpreadsheetThemeColor(pugi::xml_node colorScheme, int index);
  static std::optional<OfficeColor> ResolveThemeEntry(pugi::xml_node schemeEntry);
  static bool HasUnsupportedTransforms(pugi::xml_node element);
};

}  // namespace marlune::core
