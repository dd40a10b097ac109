#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "charts/model/OfficeChartEnums.h"
#include "charts/model/OfficeChartPointStyle.h"
#include "core/office/colors/OfficeColor.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"

namespace marlune::charts::read {

// The shape properties of chart series and data points as point styles:
// solid fills, no fill, seven hatch patterns and plain outlines; whatever
// else a point carries refuses it (invalid-data errors), so a chart never
// shows a point in a look it does not have.
class OfficeOpenXmlChartPointStyles {
 public:
  // The first limit c:dPt children of the series; one more is an error.
  static std::vector<pugi::xml_node> GetBoundedPoints(pugi::xml_node series, std::int32_t limit);
  static bool IsSupportedPattern(pugi::xml_node pattFill, pugi::xml_node colorScheme);
  static bool IsSupported(pugi::xml_node shapeProperties, pugi::xml_node colorScheme, bool allow3D);
  static bool HasUnsupportedLineAttributes(pugi::xml_node line);
  static bool HasUnsupportedPointContent(pugi::xml_node point);
  static bool HasOnlyUniqueIdMetadata(pugi::xml_node extensionList);
  // One optional style per value from the points' shapes; none when no
  // point gives one.
  static std::optional<std::vector<std::optional<OfficeChartPointStyle>>> Read(
      const std::vector<pugi::xml_node>& points, std::int32_t valueCount, bool allow3D,
      pugi::xml_node colorScheme);
  static std::optional<OfficeChartPointStyle> ReadStyle(pugi::xml_node shapeProperties,
                                                        pugi::xml_node colorScheme);
  // The series' own style; a series coloured automatically keeps only its
  // outline settings, so that the automatic colour fills it.
  static std::optional<OfficeChartPointStyle> ReadSeriesStyle(pugi::xml_node series,
                                                              pugi::xml_node colorScheme);

  struct RibbonPaint {
    OfficeChartPointStyle Style;
    bool Automatic = false;
    std::optional<core::OfficeColor> Color;
  };
  // The paint of a 3-D line series drawn flat as a ribbon.
  static RibbonPaint ReadRibbonPaint(
      pugi::xml_node series, std::int32_t index,
      core::OfficeOpenXmlChartAutomaticColors::SeriesResolutionContext& context, pugi::xml_node colorScheme);
  static std::optional<OfficeChartHatchPattern> ReadHatch(std::optional<std::string_view> preset);
};

}  // namespace marlune::charts::read
