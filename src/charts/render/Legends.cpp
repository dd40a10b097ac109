/*
 * Chooses, measures and paints legends in three shapes: a column beside the plot, a band above or
 * below it, or an overlay on the plot. Callers measure first to reserve space and then pass the
 * position and size to the matching Add function, and both steps pick their entries through the
 * same index functions, so they agree on what is listed. The series and category variants differ
 * in labels and swatches and meet again in AddSideRows or AddLegendBand. A measured size of 0
 * means that there is no legend.
 */
#include "charts/render/Legends.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "charts/render/labels/ChartText.h"
#include "charts/render/series/StyledPointShapes.h"
#include "core/drawing/OfficeShape.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

using core::OfficeColor;
using core::drawing::OfficeDrawing;

// Below these widths a legend is dropped instead of being squeezed. The measuring functions ask
// for more room than the painting ones do, so whether space is reserved at all is settled while
// measuring.
constexpr double kMinimumSideChartWidth = 180;
constexpr double kMinimumOverlayPlotWidth = 120;
constexpr double kMinimumBandWidth = 160;
constexpr double kMinimumDrawnBandWidth = 48;
constexpr double kMinimumLegendWidth = 28;
constexpr double kDefaultBorderWidth = 0.75;

// The index counts from zero and the label from one, so index 0 gives a label ending in 1.
// Widening char by char is enough, since std::to_string yields plain ASCII digits here.
std::u16string Numbered(std::u16string_view prefix, std::size_t index) {
  std::u16string text(prefix);
  for (char c : std::to_string(index + 1)) text.push_back(static_cast<char16_t>(c));
  return text;
}

// The number comes from the position in the full series list. With three unnamed series of which
// the second is hidden, the legend shows "Series 1" and "Series 3".
std::u16string SeriesSideLabel(const LegendSeries& series, std::size_t index) {
  const std::u16string& name = series[index]->Name();
  return core::text::IsBlank(name) ? Numbered(u"Series ", index) : name;
}

std::u16string CategorySideLabel(const std::vector<std::u16string>& categories, std::size_t index) {
  return core::text::IsBlank(categories[index]) ? Numbered(u"Category ", index) : categories[index];
}

// The fallback colour is looked up by the position in the full list, so hiding one series in the
// legend does not shift the colours of those after it.
OfficeColor LegendSeriesColor(const OfficeChartStyle& style, std::size_t index, const LegendSeries& series) {
  const auto& color = series[index]->Color();
  return color ? *color : style.GetSeriesColor(static_cast<std::int64_t>(index));
}

// Estimates the width from the longest label at 6 points a character, with each label capped, and
// adds a fixed 34 points. With a cap of 72 and a floor of 58, a label of 3 characters needs 52 and
// gets 58, and one of 20 characters gets 106. The share of the available width is applied last and
// can go below the floor: a ratio of 0.25 on 300 points leaves 75 of those 106.
double SideWidth(const std::vector<std::u16string>& labels, double cap, double floor, double ratio,
                 double width) {
  if (labels.empty()) return 0;
  double estimate = 0;
  for (const std::u16string& label : labels) {
    estimate = std::max(estimate, std::min(cap, 6 * static_cast<double>(label.size())));
  }
  return std::min(std::max(floor, estimate + 34), ratio * width);
}

std::vector<std::u16string> SeriesSideLabels(const LegendSeries& series) {
  std::vector<std::u16string> labels;
  for (std::size_t index : GetLegendSeriesIndexes(series)) labels.push_back(SeriesSideLabel(series, index));
  return labels;
}

std::vector<std::u16string> CategorySideLabels(const std::vector<std::u16string>& categories,
                                               const OfficeChartLayout& layout) {
  std::vector<std::u16string> labels;
  for (std::size_t index : GetCategoryLegendIndexes(categories, layout)) {
    labels.push_back(CategorySideLabel(categories, index));
  }
  return labels;
}

void AddLegendText(OfficeDrawing& drawing, const std::u16string& text, double x, double y, double width,
                   double height, const OfficeChartLayout& layout, const OfficeChartStyle& style) {
  const auto& v = layout.Values();
  AddChartText(drawing, text, x, y, width, height, layout.LegendFontSize(), GetLegendTextColor(style),
               OfficeTextAlignment::Left, style, v.LegendFontFamily, v.LegendFontStyle);
}

// The rows of a side legend, centred in the height: the frame, then the
// swatch and the text of each row that fits.
template <typename LabelOf, typename DrawSwatch>
void AddSideRows(OfficeDrawing& drawing, const std::vector<std::size_t>& entries,
                 const OfficeChartLayout& layout, const OfficeChartStyle& style, double x, double top,
                 double width, double height, LabelOf labelOf, DrawSwatch drawSwatch) {
  const double r = layout.LegendRowHeight();
  // At least one row is painted even if the height is less than a row, and entries that do not fit
  // are left out without a sign. For a height of 100 and rows of 14, seven fit; three entries take
  // 42 points and start 29 points below top.
  const auto fitting = static_cast<std::size_t>(std::max(1.0, std::floor(height / r)));
  const std::size_t rows = std::min(entries.size(), fitting);
  const double first = top + std::max(0.0, (height - static_cast<double>(rows) * r) / 2);
  AddLegendFrame(drawing, style, x - 2, first - 2, width + 4, static_cast<double>(rows) * r + 4);
  const double s = layout.LegendSwatchSize();
  const double gap = layout.LegendTextGap();
  for (std::size_t k = 0; k < rows; ++k) {
    const std::size_t index = entries[k];
    const double rowTop = first + static_cast<double>(k) * r;
    // The swatch is centred in its row. One that is taller than the row starts at the row's top
    // instead of reaching up into the row before.
    drawSwatch(index, x, rowTop + std::max(0.0, (r - s) / 2), s);
    AddLegendText(drawing, labelOf(index), x + s + gap, rowTop, width - (s + gap), r, layout, style);
  }
}

}  // namespace

// Overlaid legends are excluded here and in the side test, because they take no space from the
// plot and have measuring functions of their own.
bool ShouldRenderLegendBand(const OfficeChartLayout& layout) {
  const auto& v = layout.Values();
  return v.ShowLegend && !v.OverlayLegend &&
         (v.LegendPosition == OfficeChartLegendPosition::Top ||
          v.LegendPosition == OfficeChartLegendPosition::Bottom);
}

bool ShouldRenderLegendSide(const OfficeChartLayout& layout) {
  const auto& v = layout.Values();
  return v.ShowLegend && !v.OverlayLegend &&
         (v.LegendPosition == OfficeChartLegendPosition::Left ||
          v.LegendPosition == OfficeChartLegendPosition::Right);
}

// Returns positions and not the series themselves, because the default names and colours depend on
// the place in the full list.
std::vector<std::size_t> GetLegendSeriesIndexes(const LegendSeries& series) {
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < series.size(); ++i) {
    if (series[i]->ShowInLegend()) indexes.push_back(i);
  }
  return indexes;
}

std::vector<std::size_t> GetCategoryLegendIndexes(const std::vector<std::u16string>& categories,
                                                  const OfficeChartLayout& layout) {
  const auto& hiddenList = layout.Values().HiddenLegendEntryIndexes;
  std::set<std::int64_t> hidden;
  // The list may be absent, which hides nothing. Indexes that are negative or past the last
  // category match no entry and have no effect, and duplicates collapse in the set.
  if (hiddenList) hidden.insert(hiddenList->begin(), hiddenList->end());
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    if (!hidden.contains(static_cast<std::int64_t>(i))) indexes.push_back(i);
  }
  return indexes;
}

double GetSeriesLegendWidth(const LegendSeries& series, const OfficeChartLayout& layout, double chartWidth) {
  // Written as a negated comparison so that a NaN width counts as too narrow. The other width
  // tests in these functions follow the same form.
  if (!ShouldRenderLegendSide(layout) || !(chartWidth >= kMinimumSideChartWidth)) return 0;
  return SideWidth(SeriesSideLabels(series), 72, 58, layout.SeriesLegendWidthRatio(), chartWidth);
}

double GetCategoryLegendWidth(const std::vector<std::u16string>& categories, const OfficeChartLayout& layout,
                              double chartWidth) {
  if (!ShouldRenderLegendSide(layout) || !(chartWidth >= kMinimumSideChartWidth)) return 0;
  return SideWidth(CategorySideLabels(categories, layout), 78, 62, layout.CategoryLegendWidthRatio(),
                   chartWidth);
}

double GetOverlaySeriesLegendWidth(const LegendSeries& series, const OfficeChartLayout& layout,
                                   double plotWidth) {
  // Tests neither the position nor the overlay flag, so the caller has to decide that an overlay
  // is wanted before it uses this width.
  if (!layout.Values().ShowLegend || !(plotWidth >= kMinimumOverlayPlotWidth)) return 0;
  return SideWidth(SeriesSideLabels(series), 72, 58, layout.SeriesLegendWidthRatio(), plotWidth);
}

double GetOverlayCategoryLegendWidth(const std::vector<std::u16string>& categories,
                                     const OfficeChartLayout& layout, double plotWidth) {
  if (!layout.Values().ShowLegend || !(plotWidth >= kMinimumOverlayPlotWidth)) return 0;
  return SideWidth(CategorySideLabels(categories, layout), 78, 62, layout.CategoryLegendWidthRatio(),
                   plotWidth);
}

// Passes the names as they are, blank ones included, because GetLegendBandColumns replaces blanks
// itself. The labels have to be listed in the same way as for painting, or the reserved height may
// not match the rows drawn.
double GetSeriesLegendBandHeight(const LegendSeries& series, const OfficeChartLayout& layout,
                                 double bandWidth) {
  if (!ShouldRenderLegendBand(layout) || !(bandWidth >= kMinimumBandWidth)) return 0;
  std::vector<std::u16string> labels;
  for (std::size_t index : GetLegendSeriesIndexes(series)) labels.push_back(series[index]->Name());
  return GetLegendBandHeight(labels, layout, bandWidth);
}

double GetCategoryLegendBandHeight(const std::vector<std::u16string>& categories,
                                   const OfficeChartLayout& layout, double bandWidth) {
  if (!ShouldRenderLegendBand(layout) || !(bandWidth >= kMinimumBandWidth)) return 0;
  std::vector<std::u16string> labels;
  for (std::size_t index : GetCategoryLegendIndexes(categories, layout)) labels.push_back(categories[index]);
  return GetLegendBandHeight(labels, layout, bandWidth);
}

double GetLegendBandHeight(const std::vector<std::u16string>& labels, const OfficeChartLayout& layout,
                           double bandWidth) {
  if (labels.empty()) return 0;
  const std::size_t columns =
      static_cast<std::size_t>(std::max(1, GetLegendBandColumns(labels, layout, bandWidth)));
  // Rounds up to whole rows and then counts no more than two. Five labels in two columns need
  // three rows but reserve two, which at a row height of 14 makes 32 points. The 4 extra points
  // are the margin of 2 that the frame adds above and below.
  const std::size_t rows = (labels.size() + columns - 1) / columns;
  return static_cast<double>(std::min<std::size_t>(2, rows)) * layout.LegendRowHeight() + 4;
}

// Estimates a cell from the longest label at 4.8 points a character, capped at 92. A label of 10
// characters takes 48; with a swatch of 8, a gap of 4 and the fixed 8 points the cell is 68, so a
// band of 300 holds four columns. There are never more columns than labels.
std::int32_t GetLegendBandColumns(const std::vector<std::u16string>& labels, const OfficeChartLayout& layout,
                                  double bandWidth) {
  double estimate = 0;
  for (std::size_t p = 0; p < labels.size(); ++p) {
    estimate =
        std::max(estimate, std::min(92.0, 4.8 * static_cast<double>(GetLegendBandLabel(labels, p).size())));
  }
  const double cell = estimate + layout.LegendSwatchSize() + layout.LegendTextGap() + 8;
  const double quotient = std::floor(bandWidth / std::max(48.0, cell));
  std::int64_t columns = 0;
  // NaN and quotients from INT_MAX upwards are caught before the cast, because converting a
  // floating value that does not fit the integer type is undefined. NaN ends as a single column.
  if (std::isnan(quotient)) {
    columns = 0;
  } else if (quotient >= static_cast<double>(INT_MAX)) {
    columns = INT_MAX;
  } else {
    columns = static_cast<std::int64_t>(quotient);
  }
  columns = std::min<std::int64_t>(columns, static_cast<std::int64_t>(labels.size()));
  // The result is at least 1, also for an empty list or a negative width. Callers divide by it, so
  // this has to hold.
  return columns < 2 ? 1 : static_cast<std::int32_t>(columns);
}

// Used both for estimating the columns and for painting, so a blank label is counted at the length
// of the text that replaces it.
std::u16string GetLegendBandLabel(const std::vector<std::u16string>& labels, std::size_t position) {
  return core::text::IsBlank(labels[position]) ? Numbered(u"Series ", position) : labels[position];
}

// Measures with the legend's font, unlike the estimates by character count. AddLegendBand uses it
// to narrow its cells once the number of columns is settled.
double MeasureLegendText(std::u16string_view text, const OfficeChartLayout& layout) {
  const auto& v = layout.Values();
  return MeasureChartText(text, v.LegendFontFamily, layout.LegendFontSize(), v.LegendFontStyle);
}

void AddSeriesLegend(OfficeDrawing& drawing, const LegendSeries& series, OfficeChartType chartType,
                     const OfficeChartLayout& layout, const OfficeChartStyle& style, double x, double top,
                     double width, double height) {
  const std::vector<std::size_t> entries = GetLegendSeriesIndexes(series);
  // Also handles a side width that was measured as 0: the caller's row width then lies below the
  // minimum, and neither frame nor rows are painted.
  if (!layout.Values().ShowLegend || entries.empty() || !(width >= kMinimumLegendWidth)) return;
  AddSideRows(
      drawing, entries, layout, style, x, top, width, height,
      [&series](std::size_t index) { return SeriesSideLabel(series, index); },
      [&](std::size_t index, double swatchX, double swatchY, double size) {
        // The index comes from the full series list, so style, line flag and colour all belong to
        // the series whose label stands in this row.
        AddLegendSwatch(drawing, series[index]->SeriesStyle(),
                        UsesLineLegendSwatch(*series[index], chartType),
                        LegendSeriesColor(style, index, series), size, swatchX, swatchY);
      });
}

void AddCategoryLegend(OfficeDrawing& drawing, const std::vector<std::u16string>& categories,
                       const PointStyleList& pointStyles, const PointColorList& pointColors,
                       const OfficeChartLayout& layout, const OfficeChartStyle& style, double x, double top,
                       double width, double height) {
  const std::vector<std::size_t> entries = GetCategoryLegendIndexes(categories, layout);
  if (!layout.Values().ShowLegend || entries.empty() || !(width >= kMinimumLegendWidth)) return;
  AddSideRows(
      drawing, entries, layout, style, x, top, width, height,
      [&categories](std::size_t index) { return CategorySideLabel(categories, index); },
      [&](std::size_t index, double swatchX, double swatchY, double size) {
        // Styles and colours of the points are looked up by the category's own index, which stays
        // correct when categories before it are hidden.
        const auto i = static_cast<std::int64_t>(index);
        AddPointSwatch(drawing, GetPointStyle(pointStyles, i), GetPointColor(style, i, pointColors), size,
                       swatchX, swatchY);
      });
}

namespace {

struct OverlayColumn {
  double x, top, width, height;
};

// Keeps the column 4 points inside the area. Only Left puts it on the left; other positions align
// it to the right, but not further left than the inset. In an area that starts at 50 and is 300
// wide, a width of 80 gives x = 266. The column takes up the height of the area, so the rows are
// centred in it later by AddSideRows.
OverlayColumn PlaceOverlay(double width, const OfficeChartLayout& layout, double areaLeft, double areaTop,
                           double areaWidth, double areaHeight) {
  const auto position = layout.Values().LegendPosition;
  const double x = position == OfficeChartLegendPosition::Left
                       ? areaLeft + 4
                       : std::max(areaLeft + areaWidth - width - 4, areaLeft + 4);
  const double h = std::max(20.0, areaHeight - 8);
  const double top = position == OfficeChartLegendPosition::Bottom
                         ? areaTop + std::max(4.0, areaHeight - h - 4)
                         : areaTop + 4;
  return {x, top, width, h};
}

}  // namespace

void AddOverlaySeriesLegend(OfficeDrawing& drawing, const LegendSeries& series, OfficeChartType chartType,
                            const OfficeChartLayout& layout, const OfficeChartStyle& style, double areaLeft,
                            double areaTop, double areaWidth, double areaHeight) {
  const double width = GetOverlaySeriesLegendWidth(series, layout, areaWidth);
  // A width of 0 means that the legend is off, has no entries or lacks room, so no column is
  // placed.
  if (!(width > 0)) return;
  const OverlayColumn c = PlaceOverlay(width, layout, areaLeft, areaTop, areaWidth, areaHeight);
  AddSeriesLegend(drawing, series, chartType, layout, style, c.x, c.top, c.width, c.height);
}

void AddOverlayCategoryLegend(OfficeDrawing& drawing, const std::vector<std::u16string>& categories,
                              const PointStyleList& pointStyles, const PointColorList& pointColors,
                              const OfficeChartLayout& layout, const OfficeChartStyle& style, double areaLeft,
                              double areaTop, double areaWidth, double areaHeight) {
  const double width = GetOverlayCategoryLegendWidth(categories, layout, areaWidth);
  if (!(width > 0)) return;
  const OverlayColumn c = PlaceOverlay(width, layout, areaLeft, areaTop, areaWidth, areaHeight);
  AddCategoryLegend(drawing, categories, pointStyles, pointColors, layout, style, c.x, c.top, c.width,
                    c.height);
}

void AddSeriesLegendBand(OfficeDrawing& drawing, const LegendSeries& series, OfficeChartType chartType,
                         const OfficeChartLayout& layout, const OfficeChartStyle& style, double x, double y,
                         double width) {
  if (!ShouldRenderLegendBand(layout) || !(width >= kMinimumDrawnBandWidth)) return;
  const std::vector<std::size_t> entries = GetLegendSeriesIndexes(series);
  if (entries.empty()) return;
  // The four lists grow in step and AddLegendBand reads them by one shared position. Each entry
  // must therefore add to all of them, or later entries would show the wrong colour or swatch.
  std::vector<std::u16string> labels;
  std::vector<OfficeColor> colors;
  std::vector<std::optional<OfficeChartPointStyle>> styles;
  std::vector<bool> lines;
  for (std::size_t index : entries) {
    const OfficeSeries& one = *series[index];
    // A name of nothing but white space becomes an empty string, which GetLegendBandLabel turns
    // into a numbered label.
    labels.push_back(core::text::IsBlank(one.Name()) ? std::u16string() : one.Name());
    colors.push_back(LegendSeriesColor(style, index, series));
    styles.push_back(one.SeriesStyle());
    lines.push_back(UsesLineLegendSwatch(one, chartType));
  }
  AddLegendBand(drawing, labels, lines, styles, colors, layout, style, x, y, width);
}

void AddCategoryLegendBand(OfficeDrawing& drawing, const std::vector<std::u16string>& categories,
                           const PointStyleList& pointStyles, const PointColorList& pointColors,
                           const OfficeChartLayout& layout, const OfficeChartStyle& style, double x, double y,
                           double width) {
  if (!ShouldRenderLegendBand(layout) || !(width >= kMinimumDrawnBandWidth)) return;
  const std::vector<std::size_t> entries = GetCategoryLegendIndexes(categories, layout);
  if (entries.empty()) return;
  std::vector<std::u16string> labels;
  std::vector<OfficeColor> colors;
  PointStyleList styles;
  // Without point styles the list stays absent and is not filled with empty entries, so
  // GetPointStyle sees the same state as in the caller.
  if (pointStyles) styles.emplace();
  for (std::size_t index : entries) {
    const auto i = static_cast<std::int64_t>(index);
    labels.push_back(categories[index]);
    // The lists are repacked while the lookups still use the category's own index. With category 1
    // hidden, category 2 moves to position 1 of the band but keeps its own colour and style.
    colors.push_back(GetPointColor(style, i, pointColors));
    if (styles) styles->push_back(GetPointStyle(pointStyles, i));
  }
  AddLegendBand(drawing, labels, std::nullopt, styles, colors, layout, style, x, y, width);
}

void AddLegendBand(OfficeDrawing& drawing, const std::vector<std::u16string>& labels,
                   const std::optional<std::vector<bool>>& lineFlags, const PointStyleList& pointStyles,
                   const std::vector<OfficeColor>& colors, const OfficeChartLayout& layout,
                   const OfficeChartStyle& style, double x, double y, double width) {
  const std::size_t n = labels.size();
  if (n == 0) return;
  const double r = layout.LegendRowHeight();
  const double s = layout.LegendSwatchSize();
  const double gap = layout.LegendTextGap();
  const auto columns = static_cast<std::size_t>(GetLegendBandColumns(labels, layout, width));
  // Two full rows are the limit, as in GetLegendBandHeight, and further labels are not painted.
  // Three columns and eight labels show six entries.
  const std::size_t shown = std::min(2 * columns, n);
  std::vector<std::u16string> texts;
  texts.reserve(shown);
  double widest = 0;
  for (std::size_t p = 0; p < shown; ++p) {
    texts.push_back(GetLegendBandLabel(labels, p));
    widest = std::max(widest, MeasureLegendText(texts.back(), layout));
  }
  // A cell is as wide as its content needs but no wider than an equal share of the band. With a
  // width of 300 and three columns the share is 100; a widest text of 40, a swatch of 8 and a gap
  // of 4 need 64, so the cell is 64. The lower bounds of 44 and 24 keep very small inputs from
  // giving cells without room.
  const double cell =
      std::min(std::max(44.0, width / static_cast<double>(columns)), std::max(24.0, widest + s + gap + 12));
  const std::size_t rows = (shown + columns - 1) / columns;
  const double drawn = static_cast<double>(std::min(shown, columns)) * cell;
  // A top band stays at its left edge, while a bottom band is centred. In the example of three
  // cells of 64, the row takes 192 of 300 points and moves 54 to the right.
  if (layout.Values().LegendPosition != OfficeChartLegendPosition::Top)
    x += std::max(0.0, (width - drawn) / 2);
  AddLegendFrame(drawing, style, x - 2, y - 2, drawn + 4, static_cast<double>(rows) * r + 4);
  for (std::size_t p = 0; p < shown; ++p) {
    // Fills row by row from the left: with three columns, position 4 lands in the second column of
    // the second row.
    const double cellX = x + static_cast<double>(p % columns) * cell;
    const double cellY = y + static_cast<double>(p / columns) * r;
    // A colour list shorter than the labels falls back to the style's colour for that position, so
    // a missing colour does not end in a read past the list.
    const OfficeColor color =
        p < colors.size() ? colors[p] : style.GetSeriesColor(static_cast<std::int64_t>(p));
    const auto pointStyle = GetPointStyle(pointStyles, static_cast<std::int64_t>(p));
    const bool line = lineFlags && p < lineFlags->size() && (*lineFlags)[p];
    AddLegendSwatch(drawing, pointStyle, line, color, s, cellX, cellY + std::max(0.0, (r - s) / 2));
    // The text gets what the cell has left after swatch and gap, less 2 points to part it from the
    // next cell. A cell of 64 with 12 for swatch and gap leaves 50, and very small cells still
    // pass 1.
    AddLegendText(drawing, texts[p], cellX + s + gap, cellY, std::max(1.0, cell - (s + gap) - 2), r, layout,
                  style);
  }
}

// An explicit series style comes first and means a point swatch. Otherwise the kind of the series
// itself overrides that of the chart, so in a mixed chart a line series gets a line while a column
// series beside it gets a box. A scatter series counts as a line only when it shows one.
bool UsesLineLegendSwatch(const OfficeSeries& series, OfficeChartType chartType) {
  if (series.SeriesStyle()) return false;
  const OfficeChartType kind = series.Kind().value_or(chartType);
  if (IsLineKind(kind) || kind == OfficeChartType::Radar) return true;
  return kind == OfficeChartType::Scatter && series.ShowLine();
}

void AddLegendSwatch(OfficeDrawing& drawing, const std::optional<OfficeChartPointStyle>& pointStyle,
                     bool line, const OfficeColor& color, double size, double x, double y) {
  if (!line) {
    AddPointSwatch(drawing, pointStyle, color, size, x, y);
    return;
  }
  if (!(size > 0)) return;  // a line needs two different ends
  core::drawing::OfficeShape stroke = core::drawing::OfficeShape::Line(0, 0, size, 0);
  stroke.FillColor.reset();
  stroke.StrokeColor = color;
  // The stroke is a quarter of the swatch, held between 1.5 and 2.5 points: a size of 8 gives 2, a
  // size of 4 gives 1.5 and a size of 12 gives 2.5.
  stroke.StrokeWidth = std::max(1.5, std::min(2.5, size * 0.25));
  stroke.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
  // The line starts at the swatch's left edge and runs at half its height, so it lines up with the
  // boxes of other entries.
  drawing.AddShapeForClippedRendering(stroke, x, y + size / 2);
}

void AddLegendFrame(OfficeDrawing& drawing, const OfficeChartStyle& style, double x, double y, double width,
                    double height) {
  const auto& v = style.Values();
  // With neither colour set no shape is added at all. With a background alone the frame is filled
  // and its stroke width is 0.
  if (!v.LegendBackgroundColor && !v.LegendBorderColor) return;
  core::drawing::OfficeShape frame = core::drawing::OfficeShape::Rectangle(width, height);
  frame.FillColor = v.LegendBackgroundColor;
  frame.StrokeColor = v.LegendBorderColor;
  frame.StrokeWidth = v.LegendBorderColor ? v.LegendBorderWidth.value_or(kDefaultBorderWidth) : 0.0;
  frame.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
  drawing.AddShapeForClippedRendering(frame, x, y);
}

const OfficeColor& GetLegendTextColor(const OfficeChartStyle& style) {
  return style.LegendTextColor();
}

}  // namespace marlune::charts::render
