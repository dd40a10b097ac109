#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeChartType.h"
#include "charts/model/OfficeSeries.h"
#include "charts/render/series/SeriesColors.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

using LegendSeries = std::vector<const OfficeSeries*>;
using PointStyleList = std::optional<std::vector<std::optional<OfficeChartPointStyle>>>;

// Whether the layout asks for a band (top, bottom) or a side (left, right)
// legend outside the plot.
bool ShouldRenderLegendBand(const OfficeChartLayout& layout);
bool ShouldRenderLegendSide(const OfficeChartLayout& layout);

// The series shown in the legend, and the categories not hidden from it.
std::vector<std::size_t> GetLegendSeriesIndexes(const LegendSeries& series);
std::vector<std::size_t> GetCategoryLegendIndexes(const std::vector<std::u16string>& categories,
                                                  const OfficeChartLayout& layout);

// The width a side legend reserves (0 when none), and that of an overlay
// legend inside a plot of the given width.
double GetSeriesLegendWidth(const LegendSeries& series, const OfficeChartLayout& layout, double chartWidth);
double GetCategoryLegendWidth(const std::vector<std::u16string>& categories, const OfficeChartLayout& layout,
                              double chartWidth);
double GetOverlaySeriesLegendWidth(const LegendSeries& series, const OfficeChartLayout& layout,
                                   double plotWidth);
double GetOverlayCategoryLegendWidth(const std::vector<std::u16string>& categories,
                                     const OfficeChartLayout& layout, double plotWidth);

// The height a band reserves (0 when none): one or two rows of cells.
double GetSeriesLegendBandHeight(const LegendSeries& series, const OfficeChartLayout& layout,
                                 double bandWidth);
double GetCategoryLegendBandHeight(const std::vector<std::u16string>& categories,
                                   const OfficeChartLayout& layout, double bandWidth);
double GetLegendBandHeight(const std::vector<std::u16string>& labels, const OfficeChartLayout& layout,
                           double bandWidth);
std::int32_t GetLegendBandColumns(const std::vector<std::u16string>& labels, const OfficeChartLayout& layout,
                                  double bandWidth);
// The label at the position, "Series n" (n from 1) when blank.
std::u16string GetLegendBandLabel(const std::vector<std::u16string>& labels, std::size_t position);
double MeasureLegendText(std::u16string_view text, const OfficeChartLayout& layout);

// A side legend: one row per entry, centred in the height, as many as fit.
void AddSeriesLegend(core::drawing::OfficeDrawing& drawing, const LegendSeries& series,
                     OfficeChartType chartType, const OfficeChartLayout& layout,
                     const OfficeChartStyle& style, double x, double top, double width, double height);
void AddCategoryLegend(core::drawing::OfficeDrawing& drawing, const std::vector<std::u16string>& categories,
                       const PointStyleList& pointStyles, const PointColorList& pointColors,
                       const OfficeChartLayout& layout, const OfficeChartStyle& style, double x, double top,
                       double width, double height);
// A side legend drawn inside the plot area against its right (or left) edge.
void AddOverlaySeriesLegend(core::drawing::OfficeDrawing& drawing, const LegendSeries& series,
                            OfficeChartType chartType, const OfficeChartLayout& layout,
                            const OfficeChartStyle& style, double areaLeft, double areaTop, double areaWidth,
                            double areaHeight);
void AddOverlayCategoryLegend(core::drawing::OfficeDrawing& drawing,
                              const std::vector<std::u16string>& categories,
                              const PointStyleList& pointStyles, const PointColorList& pointColors,
                              const OfficeChartLayout& layout, const OfficeChartStyle& style, double areaLeft,
                              double areaTop, double areaWidth, double areaHeight);
// A band of cells at (x, y): a bottom band centred in its width, a top band
// from x.
void AddSeriesLegendBand(core::drawing::OfficeDrawing& drawing, const LegendSeries& series,
                         OfficeChartType chartType, const OfficeChartLayout& layout,
                         const OfficeChartStyle& style, double x, double y, double width);
void AddCategoryLegendBand(core::drawing::OfficeDrawing& drawing,
                           const std::vector<std::u16string>& categories, const PointStyleList& pointStyles,
                           const PointColorList& pointColors, const OfficeChartLayout& layout,
                           const OfficeChartStyle& style, double x, double y, double width);
void AddLegendBand(core::drawing::OfficeDrawing& drawing, const std::vector<std::u16string>& labels,
                   const std::optional<std::vector<bool>>& lineFlags, const PointStyleList& pointStyles,
                   const std::vector<core::OfficeColor>& colors, const OfficeChartLayout& layout,
                   const OfficeChartStyle& style, double x, double y, double width);

// Line series without their own style show a line swatch.
bool UsesLineLegendSwatch(const OfficeSeries& series, OfficeChartType chartType);
void AddLegendSwatch(core::drawing::OfficeDrawing& drawing,
                     const std::optional<OfficeChartPointStyle>& pointStyle, bool line,
                     const core::OfficeColor& color, double size, double x, double y);
// The frame under a legend, only with a legend fill or border colour.
void AddLegendFrame(core::drawing::OfficeDrawing& drawing, const OfficeChartStyle& style, double x, double y,
                    double width, double height);
const core::OfficeColor& GetLegendTextColor(const OfficeChartStyle& style);

}  // namespace marlune::charts::render
