/*
 * Assembles a theme from parts that are already built: the name passes through a check, and the
 * other parts are moved in as they come. The built-in themes are made with this same constructor.
 */
#include "core/office/themes/OfficeTheme.h"

#include "core/office/themes/OfficeThemeValues.h"

namespace marlune::core {

OfficeTheme::OfficeTheme(std::string name, OfficeThemePalette palette, OfficeThemeFonts fonts,
                         OfficeThemeTypeScale typeScale, OfficeThemeTableStyle tableStyle,
                         OfficeThemeChartStyle chartStyle, OfficeThemeSpacing spacing,
                         OfficeThemeTextStyle textStyle, OfficeThemeSurfaces surfaces, OfficeThemePage page,
                         OfficeThemeFooter footer)
    : name_(OfficeThemeValues::FontName(name, "name")),
      palette_(std::move(palette)),
      fonts_(std::move(fonts)),
      typeScale_(std::move(typeScale)),
      tableStyle_(std::move(tableStyle)),
      chartStyle_(std::move(chartStyle)),
      spacing_(std::move(spacing)),
      textStyle_(std::move(textStyle)),
      surfaces_(std::move(surfaces)),
      page_(std::move(page)),
      footer_(std::move(footer)) {}

// Both numbers are points, so S(18, 6) gives 18 pt before the paragraph and 6 pt after it.
OfficeThemeParagraphSpacing OfficeTheme::S(double before, double after) {
  return {OfficeLength::FromPoints(before), OfficeLength::FromPoints(after)};
}

}  // namespace marlune::core
