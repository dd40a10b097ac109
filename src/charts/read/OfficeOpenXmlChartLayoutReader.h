#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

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

}  // namespace OfficeOpenXmlChartLayoutReader
}  // namespace marlune::charts::read
