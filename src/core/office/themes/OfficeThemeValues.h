#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

// The checks every theme component makes of its arguments.
class OfficeThemeValues {
 public:
  // Not blank; kept as given, untrimmed.
  static std::string FontName(std::string_view name, const char* parameter);
  static std::vector<std::string> Names(std::vector<std::string> names, const char* parameter);
  static OfficeLength NonNegative(OfficeLength length, const char* parameter);
  // Palette entries: a role colour there could resolve to itself.
  static OfficeColor Literal(OfficeColor color, const char* parameter);
  static std::vector<OfficeColor> Colors(std::vector<OfficeColor> colors, const char* parameter);
};

}  // namespace marlune::core
