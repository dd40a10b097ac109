#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

namespace ooxml {
class Part;
}

// The colours a chart gives the series and points whose own formatting
// states none: from the chart style (1 to 48, 2 when the chart names none),
// the series index and count, and the theme's accent and text colours
// through the chart's colour map.
class OfficeOpenXmlChartAutomaticColors {
 public:
  // The series counts of one chart's plot areas, each counted once, and the
  // colour map of its chart part, looked up once.
  class SeriesResolutionContext {
   public:
    SeriesResolutionContext() = default;
    explicit SeriesResolutionContext(ooxml::Part* chartPart) : chartPart_(chartPart) {}

    // One more than the largest c:idx among the plot area's series (values
    // of 2,147,483,647 and above ignored), and at least minimum; minimum
    // alone without a plot area.
    std::int32_t Count(pugi::xml_node plotArea, std::int32_t minimum);
    // The chart part's colour map (`ResolveColorMap`) when chartSpace is the
    // root of that part; none otherwise and without a part.
    pugi::xml_node ColorMap(pugi::xml_node chartSpace);

   private:
    std::unordered_map<const void*, std::int32_t> counts_;
    ooxml::Part* chartPart_ = nullptr;
    std::optional<pugi::xml_node> colorMap_;
  };

  // Whether the series carries the extension that marks its colour as
  // chosen automatically.
  static bool HasAutomaticSeriesColor(pugi::xml_node series);
  // The automatic colour of a c:ser element, through the colour map of the
  // context's chart part; none for an index above 2,147,483,646 or a theme
  // slot that resolves to nothing.
  static std::optional<OfficeColor> ResolveSeries(pugi::xml_node series, pugi::xml_node colorScheme,
                                                  SeriesResolutionContext& context, bool useDefaults);
  // One colour per point of a chart whose points vary their colours, from
  // the style and colour map of its chart part; none for no points or when
  // any point has no colour.
  static std::optional<std::vector<OfficeColor>> ResolvePoints(ooxml::Part& chartPart,
                                                               std::int32_t pointCount,
                                                               pugi::xml_node colorScheme, bool useDefaults);
  // The first usable style of the c14 extension (101 to 148) or its
  // fallback, or of c:style (1 to 48), in document order; else 2.
  static std::int32_t ReadStyle(pugi::xml_node chartSpace);
  // The element's val attribute (any namespace) as a signed 32-bit integer.
  static bool TryReadStyleValue(pugi::xml_node element, std::int32_t& value);
  static std::optional<OfficeColor> Resolve(std::int32_t style, std::int64_t index, std::int64_t count,
                                            pugi::xml_node colorScheme, pugi::xml_node colorMap,
                                            bool useDefaults);
  // A scheme slot through the colour map; with useDefaults the built-in
  // text and accent colours stand in for slots the scheme lacks.
  static std::optional<OfficeColor> ResolveTheme(std::string_view slot, pugi::xml_node colorScheme,
                                                 pugi::xml_node colorMap, bool useDefaults);
  // The colour map of a chart part whose root is a c:chartSpace
  // (`OfficeOpenXmlThemeColorResolver::ResolveChartColorMap`); none for a
  // part of another root.
  static pugi::xml_node ResolveColorMap(ooxml::Part& chartPart);

  // Darker or lighter by a factor applied in linear light.
  static OfficeColor ChartShade(const OfficeColor& color, double shade);
  static OfficeColor ChartTint(const OfficeColor& color, double tint);
  static OfficeColor MapLinear(const OfficeColor& color, const std::function<double(double)>& function);
  // Through linear light and back, rounding halves away from zero.
  static std::uint8_t MapChannel(std::uint8_t channel, const std::function<double(double)>& function);
};

}  // namespace marlune::core
