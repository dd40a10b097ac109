#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "charts/model/OfficeChartData.h"
#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartType.h"
#include "charts/read/OfficeOpenXmlChartLabels.h"
#include "charts/read/OfficeOpenXmlChartTextReader.h"

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// The layout half of the shared chart reader: legend, titles, axes, scales,
// formats, data labels, the secondary value axis and the bar and line
// geometry. What the renderer cannot lay out the same way is refused
// (NotSupportedError).
namespace OfficeOpenXmlChartLayoutReader {

// labelsRead: the chart's labels as the style reader read them; read here
// when none are given.
OfficeChartLayout ReadLayout(core::ooxml::Part* chartPart, pugi::xml_node chart, OfficeChartType kind,
                             const OfficeOpenXmlChartTextReader::TextContext& context,
                             const std::optional<std::string>& axisTitleTypeface, const OfficeChartData& data,
                             const LabelLayout* labelsRead = nullptr);

std::optional<std::u16string> ReadLayoutTitle(pugi::xml_node axis);
std::optional<std::u16string> ReadLayoutFormat(pugi::xml_node axis, bool textualCategories);
bool IsClearlyTextualCategoryCache(pugi::xml_node plotArea);
// An axis's c:scaling/c:min and c:scaling/c:max values; none without them.
std::optional<double> ReadLayoutMinimum(pugi::xml_node axis);
std::optional<double> ReadLayoutMaximum(pugi::xml_node axis);
// Whether the axis is there and its c:delete is on.
bool IsDeletedAxis(pugi::xml_node axis);
// c:tickLblPos "high" and "low"; NextTo for anything else.
OfficeChartAxisTickLabelPosition ReadLayoutTickLabelPosition(pugi::xml_node axis);
// c:crosses "max" and "min"; AutoZero for anything else.
OfficeChartAxisCrossingPosition ReadLayoutCrossing(pugi::xml_node axis);
// A tick-mark val: "in", "out", "cross"; None for anything else or none.
OfficeChartAxisTickMark ReadLayoutTick(bool hasValue, std::string_view value);
// The c:catAx, c:valAx and c:dateAx of the chart's plot area, in order.
std::vector<pugi::xml_node> TextAxes(pugi::xml_node chart);

}  // namespace OfficeOpenXmlChartLayoutReader
}  // namespace marlune::charts::read
