#pragma once

#include <memory>
#include <string>

#include "core/office/themes/OfficeThemeChartStyle.h"
#include "core/office/themes/OfficeThemeFonts.h"
#include "core/office/themes/OfficeThemeLayout.h"
#include "core/office/themes/OfficeThemePalette.h"
#include "core/office/themes/OfficeThemeTableStyle.h"
#include "core/office/themes/OfficeThemeTextStyle.h"

namespace marlune::core {

// An immutable design theme: role colours, font stacks, type scale, table,
// chart and text styles, spacing, surfaces, page margins and footer. New
// documents with themed default styles read one; role colours resolve
// against one (OfficeColor::Resolve). Existing templates are converted
// without any.
class OfficeTheme {
 public:
  // The name is not blank ("name").
  OfficeTheme(std::string name, OfficeThemePalette palette, OfficeThemeFonts fonts,
              OfficeThemeTypeScale typeScale, OfficeThemeTableStyle tableStyle,
              OfficeThemeChartStyle chartStyle, OfficeThemeSpacing spacing, OfficeThemeTextStyle textStyle,
              OfficeThemeSurfaces surfaces, OfficeThemePage page, OfficeThemeFooter footer);

  // The five built-in themes, built once at first use and shared.
  static const std::shared_ptr<const OfficeTheme>& Modern();
  static const std::shared_ptr<const OfficeTheme>& Classic();
  static const std::shared_ptr<const OfficeTheme>& Minimal();
  static const std::shared_ptr<const OfficeTheme>& Boardroom();
  static const std::shared_ptr<const OfficeTheme>& Dark();
  // Modern.
  static const std::shared_ptr<const OfficeTheme>& Default() { return Modern(); }

  // Paragraph spacing from before and after in points.
  static OfficeThemeParagraphSpacing S(double before, double after);

  const std::string& Name() const noexcept { return name_; }
  const OfficeThemePalette& Palette() const noexcept { return palette_; }
  const OfficeThemeFonts& Fonts() const noexcept { return fonts_; }
  const OfficeThemeTypeScale& TypeScale() const noexcept { return typeScale_; }
  const OfficeThemeTableStyle& TableStyle() const noexcept { return tableStyle_; }
  const OfficeThemeChartStyle& ChartStyle() const noexcept { return chartStyle_; }
  const OfficeThemeSpacing& Spacing() const noexcept { return spacing_; }
  const OfficeThemeTextStyle& TextStyle() const noexcept { return textStyle_; }
  const OfficeThemeSurfaces& Surfaces() const noexcept { return surfaces_; }
  const OfficeThemePage& Page() const noexcept { return page_; }
  const OfficeThemeFooter& Footer() const noexcept { return footer_; }
  bool IsDark() const { return OfficeThemeSurfaces::IsDark(palette_.Background()); }

 private:
  std::string name_;
  OfficeThemePalette palette_;
  OfficeThemeFonts fonts_;
  OfficeThemeTypeScale typeScale_;
  OfficeThemeTableStyle tableStyle_;
  OfficeThemeChartStyle chartStyle_;
  OfficeThemeSpacing spacing_;
  OfficeThemeTextStyle textStyle_;
  OfficeThemeSurfaces surfaces_;
  OfficeThemePage page_;
  OfficeThemeFooter footer_;
};

}  // namespace marlune::core
