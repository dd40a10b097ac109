#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>

#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeChartType.h"
#include "convert/charts/NativeChartAxes.h"
#include "convert/drawings/NativeDrawingColors.h"
#include "core/office/colors/OfficeColor.h"
#include "core/ooxml/QName.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::convert {

// The family every text of a directly read chart is set in.
inline constexpr char kNativeWordChartFontFamily[] = "Calibri";

// The style of a directly read chart: its palette, chart-area and
// plot-area paint, axis, grid-line and title colours; none for a chart
// without palette entries. Never refuses a chart for its looks.
std::shared_ptr<const charts::OfficeChartStyle> CreateNativeWordChartStyle(
    core::ooxml::Part& chartPart, pugi::xml_node chart, pugi::xml_node chartTypeElement,
    pugi::xml_node plotArea, charts::OfficeChartType kind, std::int64_t categoryCount,
    std::int64_t seriesCount, const NativeDrawingThemeColors& themeColors, pugi::xml_node colorScheme);

// The outline colour of the first linked axis of the type whose c:spPr
// outline resolves, else of the first such axis of the plot area.
std::optional<core::OfficeColor> TryGetNativeWordChartAxisLineColor(const NativeWordChartAxes& axes,
                                                                    core::ooxml::QName type,
                                                                    const NativeDrawingThemeColors& themes);
// The value axes' line colour, else the category axes'.
std::optional<core::OfficeColor> GetNativeWordChartAxisLineColor(const NativeWordChartAxes& axes,
                                                                 const NativeDrawingThemeColors& themes);
// The outline colour of the first linked (else any) value axis's major grid
// lines that resolves.
std::optional<core::OfficeColor> GetNativeWordChartMajorGridLineColor(const NativeWordChartAxes& axes,
                                                                      const NativeDrawingThemeColors& themes);
// Whether value grid lines show: the first linked value axis with
// c:majorGridlines decides (shown unless its line has no fill); linked value
// axes without any show none; without linked ones the first value axis with
// them decides the same way; no value axis at all shows them.
bool HasNativeWordChartMajorGridLines(const NativeWordChartAxes& axes);
// The first resolving a:solidFill of an a:defRPr or a:rPr of the chart title.
std::optional<core::OfficeColor> GetNativeWordChartTitleColor(pugi::xml_node chart,
                                                              const NativeDrawingThemeColors& themes);
// The series' solid fill; for line-like kinds its outline when the fill
// does not resolve.
std::optional<core::OfficeColor> TryGetNativeWordChartSeriesColor(pugi::xml_node series,
                                                                  charts::OfficeChartType kind,
                                                                  const NativeDrawingThemeColors& themes);

}  // namespace marlune::convert
