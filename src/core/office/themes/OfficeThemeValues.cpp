/*
 * Checks constructor arguments and hands them back, so a member initialiser can validate and store
 * in one expression; a refused value throws with the parameter name the caller passed.
 */
#include "core/office/themes/OfficeThemeValues.h"

#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::core {

std::string OfficeThemeValues::FontName(std::string_view name, const char* parameter) {
  if (text::IsBlankUtf8(name)) throw ArgumentError("A name is required.", parameter);
  return std::string(name);
}

std::vector<std::string> OfficeThemeValues::Names(std::vector<std::string> names, const char* parameter) {
  // Called for its exception alone; the returned copy is dropped. An empty list passes.
  for (const std::string& name : names) FontName(name, parameter);
  return names;
}

// Zero is accepted; only a length below 0 EMU throws.
OfficeLength OfficeThemeValues::NonNegative(OfficeLength length, const char* parameter) {
  if (length.Emu() < 0) {
    throw ArgumentOutOfRangeError(parameter, "Theme sizes and spacing cannot be negative.");
  }
  return length;
}

OfficeColor OfficeThemeValues::Literal(OfficeColor color, const char* parameter) {
  if (color.IsRoleColor()) {
    throw ArgumentError("Palette colors must be literal to prevent circular role resolution.", parameter);
  }
  return color;
}

std::vector<OfficeColor> OfficeThemeValues::Colors(std::vector<OfficeColor> colors, const char* parameter) {
  // Only emptiness is tested; role colours are let through here.
  if (colors.empty()) throw ArgumentError("A series palette must contain at least one color.", parameter);
  return colors;
}

}  // namespace marlune::core
