#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeChartType.h"
#include "charts/read/OfficeOpenXmlChartLabels.h"
#include "charts/read/OfficeOpenXmlChartTextReader.h"
#include "core/office/OfficeStrokeDashStyle.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// The paint of one c:spPr as the shared renderer draws it: a solid fill,
// an outline with its width and preset dash, or none of either.
struct ChartSurface {
  std::optional<core::OfficeColor> FillColor;
  std::optional<core::OfficeColor> LineColor;
  std::optional<double> LineWidth;
  std::optional<core::OfficeStrokeDashStyle> Dash;
  bool FillNone = false;
  bool LineNone = false;
};

// The chart style of the shared path, from the chart part's shapes and
// text; what the renderer cannot paint the same way is refused
// (NotSupportedError).
namespace OfficeOpenXmlChartStyleReader {

inline constexpr double kMaxOutlinePoints = 1'584;
inline constexpr double kHairlinePoints = 0.25;

ChartSurface ReadSurface(pugi::xml_node shapeProperties, pugi::xml_node colorMap, pugi::xml_node colorScheme);

// labelsRead, when given, receives the data labels the style was read with,
// so that the layout reader need not read them again.
OfficeChartStyle ReadStyle(core::ooxml::Part& chartPart, pugi::xml_node chart, std::int32_t categoryCount,
                           const std::optional<OfficeChartStyle>& sharedTextStyle,
                           const OfficeOpenXmlChartTextReader::TextContext& context, OfficeChartType kind,
                           LabelLayout* labelsRead = nullptr);

}  // namespace OfficeOpenXmlChartStyleReader
}  // namespace marlune::charts::read
