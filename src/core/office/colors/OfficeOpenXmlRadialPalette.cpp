// The automatic palette of radial charts.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/text/ParseInteger.h"
#include "core/xml/XmlPart.h"

namespace marlune::core {

namespace {

constexpr std::string_view kChart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kDrawing = "http://schemas.openxmlformats.org/drawingml/2006/main";

// Matches by namespace and name together, so a pieChart element from another namespace does not
// count.
bool IsRadialChart(pugi::xml_node element) {
  for (const std::string_view name : {"pieChart", "doughnutChart", "pie3DChart", "ofPieChart"})
    if (xml::IsElement(element, kChart, name)) return true;
  return false;
}

bool IsFalse(std::string_view value) {
  return value == "0" || value == "false";
}

// A solid, pattern or no fill in the element's c:spPr.
bool HasExplicitFill(pugi::xml_node element) {
  const pugi::xml_node properties = xml::FirstChild(element, kChart, "spPr");
  return xml::FirstChild(properties, kDrawing, "solidFill") ||
         xml::FirstChild(properties, kDrawing, "noFill") || xml::FirstChild(properties, kDrawing, "pattFill");
}

// Points may come in any order and may repeat; a flag per index records which ones were seen. With
// a pointCount of 0 or less there are no flags, and the answer is true.
bool EveryPointFilled(pugi::xml_node series, std::int32_t pointCount) {
  std::vector<bool> filled(static_cast<std::size_t>(std::max(pointCount, 0)), false);
  for (pugi::xml_node point = series.first_child(); point; point = point.next_sibling()) {
    if (!xml::IsElement(point, kChart, "dPt") || !HasExplicitFill(point)) continue;
    const pugi::xml_node idx = xml::FirstChild(point, kChart, "idx");
    const auto index = text::ParseInt64(xml::FindAttribute(idx, "", "val").value());
    // The range check keeps a stray index, say 7 among 5 points, from writing past the flags.
    if (index && *index >= 0 && *index < pointCount) filled[static_cast<std::size_t>(*index)] = true;
  }
  return std::all_of(filled.begin(), filled.end(), [](bool set) { return set; });
}

}  // namespace

bool OfficeOpenXmlThemeColorResolver::AllRadialPointsHaveExplicitFill(pugi::xml_node chartTypeElement,
                                                                      std::int32_t pointCount) {
  std::vector<pugi::xml_node> series;
  for (pugi::xml_node child = chartTypeElement.first_child(); child; child = child.next_sibling())
    if (xml::IsElement(child, kChart, "ser")) series.push_back(child);
  // Without this, a chart with no series would pass the loop below and count as fully filled.
  if (series.empty()) return false;
  const bool severalRings = xml::IsElement(chartTypeElement, kChart, "doughnutChart") && series.size() > 1;
  for (pugi::xml_node each : series) {
    // With several doughnut rings, a fill on the ring itself is enough. A pie or a single ring
    // needs a fill on each point.
    if (severalRings && HasExplicitFill(each)) continue;
    if (!EveryPointFilled(each, pointCount)) return false;
  }
  return true;
}

std::optional<std::vector<OfficeColor>> OfficeOpenXmlThemeColorResolver::ReadRadialPalette(
    ooxml::Part& chartPart, pugi::xml_node series, std::int32_t pointCount, pugi::xml_node colorScheme,
    bool required, bool useDefaults) {
  // The chart type element is taken from the series' parent, so a detached series or one under
  // another element gets no palette.
  const pugi::xml_node chart = series.parent();
  if (pointCount <= 0 || !IsRadialChart(chart)) return std::nullopt;
  const pugi::xml_node vary = xml::FirstChild(chart, kChart, "varyColors");
  if (!vary) return std::nullopt;
  // varyColors must be present, but its val may be missing, which counts as true. Only 0 and false
  // switch the palette off.
  if (const pugi::xml_attribute val = xml::FindAttribute(vary, "", "val"); val && IsFalse(val.value()))
    return std::nullopt;
  // When each point already has its own fill the palette would go unused. Leaving here also keeps
  // a required call from throwing over theme colours it does not need.
  if (AllRadialPointsHaveExplicitFill(chart, pointCount)) return std::nullopt;
  std::optional<std::vector<OfficeColor>> colors;
  if (colorScheme || useDefaults)
    colors =
        OfficeOpenXmlChartAutomaticColors::ResolvePoints(chartPart, pointCount, colorScheme, useDefaults);
  // required matters only from this point on. The earlier returns mean that the palette does not
  // apply, while here it applies and has no colours.
  if (!colors && required)
    throw NotSupportedError("The automatic radial palette has no resolvable theme colours.");
  return colors;
}

}  // namespace marlune::core
