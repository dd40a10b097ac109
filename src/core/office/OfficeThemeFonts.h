#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core {

// A theme font: a family and the families to try after it, in order.
struct OfficeThemeFont {
  std::string Family;
  std::vector<std::string> Fallbacks;
};

// The font stacks of a design theme: headings, body text and chart text.
struct OfficeThemeFonts {
  OfficeThemeFont Heading;
  OfficeThemeFont Body;
  OfficeThemeFont Chart;

  // The stacks of the built-in themes "Modern" (the default), "Classic",
  // "Minimal", "Boardroom" and "Dark"; none for another name.
  static std::shared_ptr<const OfficeThemeFonts> BuiltIn(std::string_view themeName);
  static const std::shared_ptr<const OfficeThemeFonts>& Default();
};

}  // namespace marlune::core
