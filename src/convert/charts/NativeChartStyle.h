#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeChartType.h"
#include "convert/drawings/NativeDrawingColors.h"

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

}  // namespace marlune::convert
