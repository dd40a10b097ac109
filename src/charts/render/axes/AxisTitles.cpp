/*
 * Decides which axis titles a chart shows, with what font, and places them on the drawing. The
 * size drives the rest: the band height and the text boxes are both derived from it. The
 * horizontal title is placed directly, while the vertical one goes through a strip that is fitted
 * to the drawing and then rotated.
 */
#include "charts/render/axes/AxisTitles.h"

#include <algorithm>

#include "charts/render/labels/ChartText.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

constexpr double kHorizontalTitleGap = 20;
constexpr double kTitleSideMargin = 8;

// A title made only of white space counts as no title.
bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

}  // namespace

double GetAxisTitleFontSize(const OfficeChartLayout& layout) {
  // Labels of size 7 give a title of 7.7, while labels of size 9 would give 9.7 and are held to
  // 8.5. The cap does not apply to a size set in the layout.
  return layout.Values().AxisTitleFontSize.value_or(std::min(8.5, layout.AxisLabelFontSize() + 0.7));
}

double GetAxisTitleBandHeight(const OfficeChartLayout& layout) {
  return std::max(12.0, GetAxisTitleFontSize(layout) + 4);
}

bool HasHorizontalAxisTitle(OfficeChartType kind, const OfficeChartLayout& layout) {
  // A title counts only while its own axis is shown, so hiding the axis hides its title from this
  // test.
  const auto& v = layout.Values();
  return IsBarKind(kind) ? v.ShowValueAxis && HasText(v.ValueAxisTitle)
                         : v.ShowCategoryAxis && HasText(v.CategoryAxisTitle);
}

bool HasVerticalAxisTitle(OfficeChartType kind, const OfficeChartLayout& layout) {
  const auto& v = layout.Values();
  return IsBarKind(kind) ? v.ShowCategoryAxis && HasText(v.CategoryAxisTitle)
                         : v.ShowValueAxis && HasText(v.ValueAxisTitle);
}

AxisTitleFont GetAxisTitleFont(const OfficeChartLayout& layout, const OfficeChartStyle& style) {
  const auto& v = layout.Values();
  // Family and style fall back separately, so a title may have its own family and still take the
  // style of the labels.
  return {v.AxisTitleFontFamily ? v.AxisTitleFontFamily : v.AxisLabelFontFamily,
          v.AxisTitleFontStyle ? v.AxisTitleFontStyle : v.AxisLabelFontStyle, GetAxisTitleFontSize(layout),
          style.AxisTitleTextColor()};
}

void AddAxisTitles(core::drawing::OfficeDrawing& drawing, const std::optional<std::u16string>& verticalTitle,
                   double verticalTitleX, const OfficeChartLayout& layout, const OfficeChartStyle& style,
                   double plotHeight, double plotBottom, double plotTop,
                   const std::optional<std::u16string>& horizontalTitle) {
  const AxisTitleFont font = GetAxisTitleFont(layout, style);
  if (HasText(verticalTitle)) {
    AddVerticalAxisTitle(drawing, *verticalTitle, verticalTitleX, plotTop, plotHeight, font.Size, font.Color,
                         style, font.Family, font.Style);
  }
  if (HasText(horizontalTitle)) {
    const double h = std::max(10.0, font.Size + 2);
    double y = plotBottom + kHorizontalTitleGap;
    // In a drawing 200 high with the plot bottom at 185 and font size 8.5, the box is 10.5 high
    // and would start at 205, so it moves up to 189.5.
    if (drawing.Height() < y + h) y = std::max(0.0, drawing.Height() - h);
    AddChartText(drawing, *horizontalTitle, kTitleSideMargin, y,
                 std::max(1.0, drawing.Width() - 2 * kTitleSideMargin), h, font.Size, font.Color,
                 OfficeTextAlignment::Center, style, font.Family, font.Style);
  }
}

void AddVerticalAxisTitle(core::drawing::OfficeDrawing& drawing, const std::u16string& text, double x,
                          double top, double length, double fontSize, const core::OfficeColor& color,
                          const OfficeChartStyle& style, const std::optional<std::string>& fontFamily,
                          std::optional<std::int32_t> fontStyle) {
  if (core::text::IsBlank(text)) return;
  const double g = std::min(std::max(10.0, fontSize + 2), drawing.Height());
  const double stripX = std::max(0.0, std::min(x, drawing.Width() - g));
  const double stripTop = std::max(0.0, top);
  // The text is first laid out as a flat box of this width and only then turned, so its length
  // must fit both across the drawing from stripX and down it from stripTop.
  const double stripLength =
      std::min({std::max(1.0, length), drawing.Width() - stripX, drawing.Height() - stripTop});
  if (stripLength < 1 || stripTop + g > drawing.Height()) return;
  // Turning about a point half the length right and down from the strip's corner brings the box
  // upright onto the same corner. With corner (4, 20), length 100 and thickness 10.5, a box over x
  // 4 to 104 ends up over x 4 to 14.5 and y 20 to 120.
  AddChartText(drawing, text, stripX, stripTop, stripLength, g, fontSize, color, OfficeTextAlignment::Center,
               style, fontFamily, fontStyle,
               ChartTextRotation{-90, stripX + stripLength / 2, stripTop + stripLength / 2});
}

}  // namespace marlune::charts::render
