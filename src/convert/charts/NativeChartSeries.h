#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "charts/model/OfficeSeries.h"
#include "convert/drawings/NativeDrawingColors.h"
#include "core/office/OfficeLength.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::convert {

// The series of the chart-type element read from their caches, with the
// chart's category list merged from them.
std::vector<charts::OfficeSeries> ExtractNativeWordChartSeries(
    core::ooxml::Part& chartPart, pugi::xml_node chart, pugi::xml_node chartTypeElement,
    charts::OfficeChartType kind, const NativeDrawingThemeColors& themeColors, pugi::xml_node colorScheme,
    std::vector<std::u16string>& categories);

std::u16string GetNativeWordChartSeriesName(pugi::xml_node series, std::int32_t ordinal);
// The solid fills of the c:dPt points below count, by index (a later point
// wins); none when no point has one.
std::optional<std::vector<std::optional<core::OfficeColor>>> ExtractNativeWordChartPointColors(
    const std::vector<pugi::xml_node>& points, std::int64_t count,
    const NativeDrawingThemeColors& themeColors);
// The automatic point colours of the chart's style, else the default
// palette by point.
std::vector<std::optional<core::OfficeColor>> CreateNativeWordChartVaryPointColors(
    core::ooxml::Part& chartPart, std::int64_t count, pugi::xml_node colorScheme);
// The c:idx of the legend entries whose c:delete is on.
std::set<std::int64_t> GetNativeWordHiddenLegendIndexes(pugi::xml_node chart);

bool IsNativeWordChartSeriesMarkerHidden(pugi::xml_node series);
bool HasNativeWordChartGroupMarkers(pugi::xml_node chartTypeElement);
std::optional<charts::OfficeChartMarkerShape> GetNativeWordChartMarkerShape(pugi::xml_node series,
                                                                            charts::OfficeChartType kind,
                                                                            pugi::xml_node chartTypeElement);
std::optional<core::OfficeLength> GetNativeWordChartMarkerSize(pugi::xml_node series,
                                                               charts::OfficeChartType kind,
                                                               pugi::xml_node chartTypeElement);

}  // namespace marlune::convert
