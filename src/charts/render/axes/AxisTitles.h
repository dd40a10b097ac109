#pragma once

#include <optional>
#include <string>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeChartType.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// The title size: the layout's, else the label size + 0.7, at most 8.5.
double GetAxisTitleFontSize(const OfficeChartLayout& layout);
// The strip an axis title takes: its size + 4, at least 12.
double GetAxisTitleBandHeight(const OfficeChartLayout& layout);

// Whether the horizontal (vertical) axis shows a title: the value axis's on
// the horizontal axis of bar charts, the category axis's on other charts.
bool HasHorizontalAxisTitle(OfficeChartType kind, const OfficeChartLayout& layout);
bool HasVerticalAxisTitle(OfficeChartType kind, const OfficeChartLayout& layout);

// The vertical title in its strip at verticalTitleX, then the horizontal one
// centred under the plot (or at the drawing's foot when it does not fit).
void AddAxisTitles(core::drawing::OfficeDrawing& drawing, const std::optional<std::u16string>& verticalTitle,
                   double verticalTitleX, const OfficeChartLayout& layout, const OfficeChartStyle& style,
                   double plotHeight, double plotBottom, double plotTop,
                   const std::optional<std::u16string>& horizontalTitle);

// A title turned to read from bottom to top in a strip at x from top down
// length points, shortened and moved to stay inside the drawing.
void AddVerticalAxisTitle(core::drawing::OfficeDrawing& drawing, const std::u16string& text, double x,
                          double top, double length, double fontSize, const core::OfficeColor& color,
                          const OfficeChartStyle& style, const std::optional<std::string>& fontFamily,
                          std::optional<std::int32_t> fontStyle);

// The axis titles' font: the title family and style, else the label ones.
struct AxisTitleFont {
  std::optional<std::string> Family;
  std::optional<std::int32_t> Style;
  double Size;
  core::OfficeColor Color;
};
AxisTitleFont GetAxisTitleFont(const OfficeChartLayout& layout, const OfficeChartStyle& style);

}  // namespace marlune::charts::render
