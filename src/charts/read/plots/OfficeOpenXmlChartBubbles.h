#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "charts/read/OfficeOpenXmlChartTextReader.h"
#include "charts/read/plots/OfficeOpenXmlChartPlotRecords.h"
#include "core/office/colors/OfficeColor.h"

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

// The frame, axes, legend and title of one bubble chart as the chart text
// and surface readers read them: each test is true for a look the renderer
// cannot draw as written.
class BubblePresentation {
 public:
  BubblePresentation(core::ooxml::Part& chartPart, pugi::xml_node chart, pugi::xml_node colorScheme);

  // The element's text (the nearest enclosing c:chart must exist).
  bool HasUnsupportedBubbleTextStyle(pugi::xml_node element, bool severalLines) const;
  // The element's c:spPr.
  bool HasUnsupportedBubbleShapeProperties(pugi::xml_node element) const;
  // A manual layout, or the title's text or shape; no title is supported.
  bool HasUnsupportedBubbleTitle(pugi::xml_node title) const;
  // An axis's title, text or shape.
  bool HasUnsupportedBubbleAxisPresentation(pugi::xml_node axis) const;
  // The X axis at the bottom and the Y axis at the left, the default grid,
  // and each axis shown, unscaled and in the shared number formats.
  bool HasUnsupportedBubbleAxes(pugi::xml_node plotArea, pugi::xml_node layer) const;
  // No grid on the X axis; major lines only on the Y axis, with a c:spPr
  // the surface reader draws.
  bool HasSupportedDefaultBubbleGridlines(pugi::xml_node x, pugi::xml_node y) const;
  // A top-right or manually placed legend, or its text or shape.
  bool HasUnsupportedBubbleLegend(pugi::xml_node chart) const;
  // The chart title, a manual plot layout, a framed chart area or a
  // painted plot area.
  bool HasUnsupportedBubbleAreaLayout(pugi::xml_node chart, pugi::xml_node plotArea) const;

 private:
  bool HasUnsupportedBubbleAxis(pugi::xml_node axis) const;

  pugi::xml_node colorMap_;
  pugi::xml_node colorScheme_;
  OfficeOpenXmlChartTextReader::TextContext context_;
};

// The two value axes the layer's two different c:axId vals name, X first;
// false unless both exist.
bool TryGetReferencedBubbleAxes(pugi::xml_node plotArea, pugi::xml_node layer, pugi::xml_node& x,
                                pugi::xml_node& y);
// No c:spPr, or one of a:noFill and attribute-free a:ln holding only a:noFill.
bool IsFramelessChartArea(pugi::xml_node shapeProperties);
bool IsVaryColorsEnabled(pugi::xml_node layer);
// The element's c:bubble3D is on.
bool IsBubble3DEnabled(pugi::xml_node element);
// Any label switch on, or a c:dLbl with its own text that is not deleted.
bool HasEnabledBubbleDataLabels(pugi::xml_node layer);
// Colour transforms the resolver cannot apply, or a colour that does not
// resolve; none is not unresolved.
bool HasUnresolvedSolidFill(pugi::xml_node solidFill, pugi::xml_node colorScheme);
// A point's fill, line or pattern colours.
bool HasUnresolvedPointColor(pugi::xml_node shapeProperties, pugi::xml_node colorScheme);
// A non-empty effect list or effect DAG, or 3-D scene or shape properties.
bool HasUnsupportedEffects(pugi::xml_node shapeProperties);
// An outline other than a plain flat, centred, single line with simple joins.
bool HasUnsupportedOutlineFill(pugi::xml_node line);
// The resolved solid fills of the points below length, by index.
std::optional<std::vector<std::optional<core::OfficeColor>>> ReadBubblePointColors(
    const std::vector<pugi::xml_node>& points, std::size_t length, pugi::xml_node colorScheme);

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
