#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "charts/read/plots/OfficeOpenXmlChartPlotRecords.h"

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// Bubble charts on the shared path: whether the renderer can draw the
// chart's frame, axes, legend and shapes as written, and the bubble series
// themselves. Refusals are answers, not errors; only the cache and
// aggregate limits, an ambiguous axis id and errors other than
// not-supported ones from the text reader escape.
namespace OfficeOpenXmlChartBubbles {

bool HasUnsupportedBubblePresentation(core::ooxml::Part& chartPart, pugi::xml_node chart,
                                      pugi::xml_node colorScheme, std::int32_t dataPointLimit,
                                      pugi::xml_node layer, pugi::xml_node plotArea);

// The layer's series in c:order order; none when a series lacks an order,
// two share one, or a series cannot be drawn as written.
std::optional<PlotReadResult> ReadBubbles(const std::vector<pugi::xml_node>& series,
                                          pugi::xml_node colorScheme, std::int32_t dataPointLimit,
                                          PlotReadBudget* budget, bool preScan, std::int32_t pointLimit);

// A bubble's look: solid, no or hatched fill and a plain outline without
// effects. A missing spPr is supported.
bool HasUnsupportedPointStyle(pugi::xml_node shapeProperties, pugi::xml_node colorScheme);
// A bubble series needs an explicit fill (or a:noFill) and an explicit
// outline whose colours resolve.
bool HasUnresolvedSeriesColor(pugi::xml_node shapeProperties, pugi::xml_node colorScheme);

}  // namespace OfficeOpenXmlChartBubbles
}  // namespace marlune::charts::read
