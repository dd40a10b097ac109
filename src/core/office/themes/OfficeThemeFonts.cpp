/*
 * Builds a theme font whose family and fallbacks have passed the blank check; an empty fallback
 * list is accepted.
 */
#include "core/office/themes/OfficeThemeFonts.h"

#include "core/office/themes/OfficeThemeValues.h"

namespace marlune::core {

OfficeThemeFont::OfficeThemeFont(std::string family, std::vector<std::string> fallbacks)
    : family_(OfficeThemeValues::FontName(family, "family")),
      fallbacks_(OfficeThemeValues::Names(std::move(fallbacks), "fallbacks")) {}

}  // namespace marlune::core
