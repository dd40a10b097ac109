/*
 * Decides whether a chart point gets a label, builds its text and places it. The three functions
 * for columns, horizontal bars and points share one path: test visibility, format the text,
 * estimate a box, choose a spot from the label position and the sign of the value, then call
 * AddDataLabel. That function settles the final rectangle and draws the box and the text. Labels
 * affect one another through a registry of placed rectangles, so with overlap avoidance the order
 * of drawing decides which label keeps its spot and which one moves.
 */
#include "charts/render/labels/DataLabels.h"

#include <algorithm>
#include <cmath>

#include "charts/render/labels/ChartNumberFormats.h"
#include "charts/render/series/SeriesColors.h"
#include "core/drawing/OfficeShape.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

using Position = OfficeChartDataLabelPosition;

constexpr double kDefaultBorderWidth = 0.75;
constexpr double kBarGap = 1;
constexpr double kHorizontalBarGap = 2;
constexpr double kSideGap = 4;
constexpr double kPointGap = 4;

bool HasVisibleBox(const OfficeChartStyle& style) {
  return style.Values().DataLabelFillColor || style.Values().DataLabelBorderColor;
}

// A label inside its bar stands on the bar's fill, not on the chart: dark
// text would vanish on a dark bar. Beside the bar the chart's text colour
// holds.
std::optional<core::OfficeColor> InsideBarColor(const OfficeChartStyle& style, const DataLabelPoint& point,
                                                Position position) {
  // The remaining positions return no colour, which leaves the choice to the style in
  // AddDataLabel.
  const bool inside =
      position == Position::Center || position == Position::InsideBase || position == Position::InsideEnd;
  if (!inside || !point.BarFill) return std::nullopt;
  return GetFillDataLabelColor(style, *point.BarFill);
}

}  // namespace

// Hiding wins over the lists of what to include. If a series has its own list of points, that list
// decides alone and the test for the whole series is not reached.
bool ShouldShowDataLabel(const OfficeChartLayout& layout, std::int32_t seriesIndex, std::int32_t pointIndex) {
  const auto& v = layout.Values();
  if (!v.ShowDataLabels || layout.HidesDataLabelPoint(seriesIndex, pointIndex)) return false;
  if (v.DataLabelPointIndexesBySeries && v.DataLabelPointIndexesBySeries->contains(seriesIndex)) {
    return layout.IncludesDataLabelPoint(seriesIndex, pointIndex);
  }
  return layout.IncludesDataLabelSeries(seriesIndex);
}

std::u16string FormatDataLabel(const OfficeChartLayout& layout, const std::u16string& categoryText,
                               const OfficeSeries& series, double value, double total,
                               std::optional<double> percent) {
  const auto& v = layout.Values();
  std::u16string text;
  // The separator depends on this flag and not on the text being empty, so a first part without
  // characters still counts as a part.
  bool any = false;
  auto add = [&](const std::u16string& part) {
    if (any) text += layout.DataLabelSeparator();
    text += part;
    any = true;
  };
  // Blank names are left out together with their separator, so the text does not start with one.
  if (v.ShowSeriesName && !core::text::IsBlank(series.Name())) add(series.Name());
  if (v.ShowCategoryName && !core::text::IsBlank(categoryText)) add(categoryText);
  if (v.ShowValue) add(FormatDataLabelValue(v.DataLabelNumberFormat, value));
  if (v.ShowPercent) {
    double ratio = 0;
    // A given percent is used unchanged. Otherwise 30 out of 120 gives 0.25, and a value of -5
    // gives 0.
    if (percent) {
      ratio = *percent;
    } else if (total > 0 && std::isfinite(value)) {
      ratio = std::max(0.0, value) / total;
    }
    add(FormatDataLabelPercent(v.DataLabelNumberFormat, ratio));
  }
  return text;
}

// A rough size from the count of UTF-16 units, without measuring: five characters at size 10 give
// 5 * 10 * 0.52 + 12 = 38 wide and 16 high. The width stays between 22 and 84, so long texts reach
// the upper limit.
DataLabelSize GetDataLabelSize(std::u16string_view text, const OfficeChartLayout& layout) {
  const double size = layout.DataLabelFontSize();
  const double n = static_cast<double>(text.size());
  return {std::clamp(n * size * 0.52 + 12, 22.0, 84.0), std::max(12.0, size + 6)};
}

double MeasureDataLabelText(std::u16string_view text, const OfficeChartLayout& layout) {
  const auto& v = layout.Values();
  return MeasureChartText(text, v.DataLabelFontFamily, layout.DataLabelFontSize(), v.DataLabelFontStyle);
}

void AddVerticalDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                          const OfficeChartStyle& style, const DataLabelPoint& point, double centerX,
                          double barTop, double barBottom) {
  if (!ShouldShowDataLabel(layout, point.SeriesIndex, point.PointIndex)) return;
  const std::u16string text =
      FormatDataLabel(layout, point.CategoryText, point.Series, point.Value, point.Total);
  if (core::text::IsBlank(text)) return;
  const auto [width, height] = GetDataLabelSize(text, layout);
  // Zero counts as positive here and in the two functions below, so its label goes to the same
  // side as that of a positive value.
  const bool positive = point.Value >= 0;
  const Position position = layout.Values().DataLabelPosition;
  double y = 0;
  // Drawing y grows downwards, so barTop is the smaller number and subtracting the label height
  // moves the label up.
  switch (position) {
    case Position::Below:
      y = barBottom + kBarGap;
      break;
    // Left and Right share the middle height; they differ from Center in x, set further down.
    case Position::Center:
    case Position::Left:
    case Position::Right:
      y = (barTop + barBottom) / 2 - height / 2;
      break;
    // A positive column stands on its bottom edge and a negative one hangs from its top edge, so
    // base and end swap with the sign. With barBottom 200 and height 16, a positive label at the
    // base gets y = 200 - 16 - 1 = 183.
    case Position::InsideBase:
      y = positive ? barBottom - height - kBarGap : barTop + kBarGap;
      break;
    case Position::InsideEnd:
      y = positive ? barTop + kBarGap : barBottom - height - kBarGap;
      break;
    // The positions not named above put the label beyond the end of the column, above it for
    // positive values and below it for negative ones.
    default:
      y = positive ? barTop - height - kBarGap : barBottom + kBarGap;
      break;
  }
  const double x = position == Position::Left    ? centerX - width - kSideGap
                   : position == Position::Right ? centerX + kSideGap
                                                 : centerX - width / 2;
  AddDataLabel(drawing, layout, style, text, x, y, width, height, OfficeTextAlignment::Center,
               InsideBarColor(style, point, position));
}

void AddHorizontalDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                            const OfficeChartStyle& style, const DataLabelPoint& point, double barLeft,
                            double barRight, double barTop, double barBottom) {
  if (!ShouldShowDataLabel(layout, point.SeriesIndex, point.PointIndex)) return;
  const std::u16string text =
      FormatDataLabel(layout, point.CategoryText, point.Series, point.Value, point.Total);
  if (core::text::IsBlank(text)) return;
  const auto [width, height] = GetDataLabelSize(text, layout);
  const bool positive = point.Value >= 0;
  const Position position = layout.Values().DataLabelPosition;
  double x = 0;
  // The same scheme turned by a quarter: the base of a positive bar is its left edge, that of a
  // negative bar its right edge. Left ignores the sign, while Right, like the other positions not
  // named, goes beyond the end of the bar.
  switch (position) {
    case Position::Center:
      x = (barLeft + barRight) / 2 - width / 2;
      break;
    case Position::InsideBase:
      x = positive ? barLeft + kHorizontalBarGap : barRight - width - kHorizontalBarGap;
      break;
    case Position::InsideEnd:
      x = positive ? barRight - width - kHorizontalBarGap : barLeft + kHorizontalBarGap;
      break;
    case Position::Left:
      x = barLeft - width - kHorizontalBarGap;
      break;
    default:
      x = positive ? barRight + kHorizontalBarGap : barLeft - width - kHorizontalBarGap;
      break;
  }
  const double y = position == Position::Below ? barBottom + kBarGap
                   : position == Position::Top ? barTop - height - kBarGap
                                               : (barTop + barBottom) / 2 - height / 2;
  // The alignment also tells AddDataLabel which edge to hold when it shrinks the box. With barLeft
  // 100 and width 38, a negative label starts at 60 and ends at 98; shrunk to 25 it starts at 73
  // and still ends at 98, beside the bar.
  const OfficeTextAlignment alignment = position == Position::Center ? OfficeTextAlignment::Center
                                        : positive                   ? OfficeTextAlignment::Left
                                                                     : OfficeTextAlignment::Right;
  AddDataLabel(drawing, layout, style, text, x, y, width, height, alignment,
               InsideBarColor(style, point, position));
}

void AddPointDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                       const OfficeChartStyle& style, const DataLabelPoint& point, double pointX,
                       double pointY) {
  if (!ShouldShowDataLabel(layout, point.SeriesIndex, point.PointIndex)) return;
  const std::u16string text =
      FormatDataLabel(layout, point.CategoryText, point.Series, point.Value, point.Total);
  if (core::text::IsBlank(text)) return;
  const auto [width, height] = GetDataLabelSize(text, layout);
  const bool positive = point.Value >= 0;
  const Position position = layout.Values().DataLabelPosition;
  double y = 0;
  switch (position) {
    case Position::Below:
      y = pointY + kPointGap;
      break;
    case Position::Center:
    case Position::Left:
    case Position::Right:
      y = pointY - height / 2;
      break;
    default:
      y = positive ? pointY - height - kPointGap : pointY + kPointGap;
      break;
  }
  // OutsideEnd moves the label to the right as well as up or down, so it stands diagonally off the
  // point.
  const double x = position == Position::Left ? pointX - width - kSideGap
                   : position == Position::OutsideEnd || position == Position::Right ? pointX + kSideGap
                                                                                     : pointX - width / 2;
  // No bar lies behind the label, so no readable colour is passed and BarFill plays no part.
  AddDataLabel(drawing, layout, style, text, x, y, width, height, OfficeTextAlignment::Center, std::nullopt);
}

// The order matters: the box is shrunk, then pulled inside the drawing, then moved clear of other
// labels, because the collision test must see the rectangle that is finally drawn.
void AddDataLabel(core::drawing::OfficeDrawing& drawing, const OfficeChartLayout& layout,
                  const OfficeChartStyle& style, const std::u16string& text, double x, double y, double width,
                  double height, OfficeTextAlignment alignment, const std::optional<core::OfficeColor>& color,
                  const std::optional<DataLabelCentreRange>& centreRange) {
  // A painted box keeps its estimated size. Without one, the spare room would push labels away
  // from their points and cause needless collisions, so the box closes around the text; the
  // minimum keeps it from growing.
  if (!HasVisibleBox(style)) {
    const double newWidth = std::min(width, MeasureDataLabelText(text, layout) + 3);
    const double newHeight = std::min(height, layout.DataLabelFontSize() + 4);
    if (alignment == OfficeTextAlignment::Right) {
      x += width - newWidth;
    } else if (alignment == OfficeTextAlignment::Center) {
      x += (width - newWidth) / 2;
    }
    // The height shrinks around the middle, so the vertical centre stays where the caller put it.
    y += (height - newHeight) / 2;
    width = newWidth;
    height = newHeight;
  }
  x = FitDataLabelX(drawing, x, width);
  y = FitDataLabelY(drawing, y, height);
  // With the option off, the label is not recorded either.
  if (layout.Values().AvoidLabelOverlap) {
    std::optional<double> minimumY, maximumY;
    // The range limits the centre, but the search limits the edges of the box. For a range of 50
    // to 100 and height 14 the limits become 43 and 107. They take the place of the edges of the
    // drawing.
    if (centreRange) {
      minimumY = centreRange->Top - height / 2;
      maximumY = centreRange->Bottom + height / 2;
    }
    // A rendering's labels avoid each other; outside one, the labels of
    // the drawing do.
    PlacedLabelRegistry* registry = CurrentLabelRegistry();
    if (registry == nullptr) registry = &drawing.PlacedLabels();
    y = AvoidDataLabelCollision(*registry, drawing, x, y, width, height, minimumY, maximumY);
  }
  // Painted before the text, which would be covered otherwise.
  AddDataLabelBox(drawing, style, x, y, width, height);
  const auto& v = layout.Values();
  // The label colour of the style comes first, then the colour passed by the caller, then the
  // general text colour.
  const core::OfficeColor textColor =
      style.Values().DataLabelTextColor.value_or(color.value_or(style.TextColor()));
  AddChartText(drawing, text, x, y, width, height, layout.DataLabelFontSize(), textColor, alignment, style,
               v.DataLabelFontFamily, v.DataLabelFontStyle);
}

// Moves the label up and down only; x stays. For y = 100 and height 14 the step is 15, so the
// places tried are 100, 85, 115, 70, 130, 145 and 160.
double AvoidDataLabelCollision(PlacedLabelRegistry& registry, const core::drawing::OfficeDrawing& drawing,
                               double x, double y, double width, double height,
                               std::optional<double> minimumY, std::optional<double> maximumY) {
  const double top = minimumY.value_or(0);
  const double bottom = maximumY.value_or(drawing.Height());
  const double step = height + 1;
  static constexpr double kOffsets[] = {0, -1, 1, -2, 2, 3, 4};
  for (double factor : kOffsets) {
    const double candidate = y + factor * step;
    // The unmoved place must pass this test too; a label that starts outside the limits is moved
    // even if nothing overlaps it.
    if (candidate < top || candidate + height > bottom) continue;
    const LabelRectangle rectangle{x, candidate, x + width, candidate + height};
    if (registry.Collides(rectangle)) continue;
    // Recorded before returning, so that labels placed later keep clear of it.
    registry.Add(rectangle);
    return candidate;
  }
  // No place was free, so the label stays at y, even if it overlaps another or lies outside the
  // limits. It is recorded all the same, and later labels avoid it.
  registry.Add({x, y, x + width, y + height});
  return y;
}

void AddDataLabelBox(core::drawing::OfficeDrawing& drawing, const OfficeChartStyle& style, double x, double y,
                     double width, double height) {
  const auto& v = style.Values();
  // The same test as HasVisibleBox, so a box that was shrunk to its text is not painted.
  if (!v.DataLabelFillColor && !v.DataLabelBorderColor) return;
  core::drawing::OfficeShape box = core::drawing::OfficeShape::Rectangle(width, height);
  box.FillColor = v.DataLabelFillColor;
  box.StrokeColor = v.DataLabelBorderColor;
  // A box with a fill but no border colour gets width 0 and thus no outline.
  box.StrokeWidth = v.DataLabelBorderColor ? v.DataLabelBorderWidth.value_or(kDefaultBorderWidth) : 0.0;
  box.StrokeDashStyle = v.DataLabelBorderDashStyle.value_or(core::OfficeStrokeDashStyle::Solid);
  drawing.AddShapeForClippedRendering(box, x, y);
}

double FitDataLabelX(const core::drawing::OfficeDrawing& drawing, double x, double width) {
  if (x < 0) return 0;
  // In a drawing 300 wide, a label 40 wide at x = 280 moves to 260. One wider than the drawing
  // starts at 0 and runs over the right edge.
  return std::min(x, std::max(0.0, drawing.Width() - width));
}

double FitDataLabelY(const core::drawing::OfficeDrawing& drawing, double y, double height) {
  if (y < 0) return 0;
  return std::min(y, std::max(0.0, drawing.Height() - height));
}

}  // namespace marlune::charts::render
