/*
 * Derives drawing geometry from a plot area's child layers and hands back a new layout, leaving
 * the one passed in unchanged. Four passes over the children run in turn: high-low lines, bar gap
 * and overlap, the axis ids of the first category layer, then the value axis carrying one of those
 * ids. The last two belong together, since the ids gathered by one decide which axis the other
 * reads. Each pass stops at its first match.
 */
#include "charts/read/plots/OfficeOpenXmlChartCategoryGeometry.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

namespace {

constexpr std::int64_t kMaximumLineWidthEmu = 20'116'800;
constexpr std::int64_t kDefaultGapWidth = 150;
constexpr std::int64_t kMaximumGapWidth = 500;

// Empty when the element, the attribute or a readable number is missing, so callers can pass a
// lookup result unchecked and supply their own default.
std::optional<std::int64_t> IntegerValue(pugi::xml_node element, const char* attribute = "val") {
  const pugi::xml_attribute value = element.attribute(attribute);
  return value ? core::text::ParseInt64(value.value()) : std::nullopt;
}

// The layer must share its parent's namespace, so a like-named element from a foreign namespace is
// not taken for a chart layer.
bool IsOneOf(pugi::xml_node layer, std::initializer_list<std::string_view> names) {
  if (ox::NamespaceOf(layer) != ox::NamespaceOf(ox::ParentElement(layer))) return false;
  const std::string_view name = ox::LocalName(layer);
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

OfficeChartLayout OfficeOpenXmlChartCategoryGeometry::WithCategoryGeometry(const OfficeChartLayout& layout,
                                                                           pugi::xml_node plotArea,
                                                                           pugi::xml_node colorScheme) {
  if (!plotArea) return layout;
  OfficeChartLayout result = layout;
  for (pugi::xml_node layer : ox::ElementChildren(plotArea)) {
    if (!IsOneOf(layer, {"lineChart", "line3DChart", "stockChart"})) continue;
    const pugi::xml_node lines = ox::FirstChild(layer, ox::QName{"c:hiLowLines"});
    // A line or stock layer without high-low lines does not end the search; a later one may still
    // supply them.
    if (!lines) continue;
    const pugi::xml_node line = ox::FirstChild(ox::FirstChild(lines, ox::QName{"c:spPr"}), ox::QName{"a:ln"});
    const bool visible = !ox::FirstChild(line, ox::QName{"a:noFill"});
    std::optional<core::OfficeColor> color;
    if (const pugi::xml_node fill = ox::FirstChild(line, ox::QName{"a:solidFill"})) {
      color = core::OfficeOpenXmlThemeColorResolver::ResolveColorElement(
          core::OfficeOpenXmlThemeColorResolver::FindColorElement(fill), colorScheme, {}, {});
    }
    std::optional<double> width;
    const std::optional<std::int64_t> emu = IntegerValue(line, "w");
    // Widths are in EMU, 12,700 to the point: 9525 gives 0.75 pt. Zero, negative or above 1584 pt
    // leaves the width unset.
    if (emu && *emu >= 1 && *emu <= kMaximumLineWidthEmu) width = static_cast<double>(*emu) / 12700.0;
    result = result.WithHighLowLines(visible, width, color);
    break;
  }
  for (pugi::xml_node layer : ox::ElementChildren(plotArea)) {
    if (!IsOneOf(layer, {"barChart", "bar3DChart"})) continue;
    // A missing gap becomes 150 and 700 becomes 500; negatives are raised to 0 below, so the
    // narrowing cast cannot overflow.
    const std::int64_t gap =
        std::min(IntegerValue(ox::FirstChild(layer, ox::QName{"c:gapWidth"})).value_or(kDefaultGapWidth),
                 kMaximumGapWidth);
    const pugi::xml_node grouping = ox::FirstChild(layer, ox::QName{"c:grouping"});
    const std::string_view group =
        grouping.attribute("val") ? grouping.attribute("val").value() : "clustered";
    std::int64_t overlap = 0;
    // Only clustered bars, which includes a missing c:grouping, read c:overlap; an overlap of 130
    // is held to 100. Other groupings pass 0.
    if (group == "clustered")
      overlap = std::clamp<std::int64_t>(
          IntegerValue(ox::FirstChild(layer, ox::QName{"c:overlap"})).value_or(0), -100, 100);
    result = result.WithBarGeometry(static_cast<std::int32_t>(std::max<std::int64_t>(gap, 0)),
                                    static_cast<std::int32_t>(overlap));
    break;
  }
  std::vector<std::int64_t> ids;
  for (pugi::xml_node layer : ox::ElementChildren(plotArea)) {
    if (!IsOneOf(layer, {"lineChart", "line3DChart", "areaChart", "area3DChart", "barChart", "bar3DChart",
                         "stockChart"}))
      continue;
    for (pugi::xml_node id : ox::ElementChildren(layer))
      if (ox::Is(id, ox::QName{"c:axId"})) ids.push_back(IntegerValue(id).value_or(0));
    // Stopping here even when no id was found keeps a later layer's axes from deciding the tick
    // mark placement.
    break;
  }
  bool onTickMarks = false;
  for (pugi::xml_node axis : ox::ElementChildren(plotArea)) {
    if (!ox::Is(axis, ox::QName{"c:valAx"})) continue;
    const std::optional<std::int64_t> id = IntegerValue(ox::FirstChild(axis, ox::QName{"c:axId"}));
    if (!id || std::find(ids.begin(), ids.end(), *id) == ids.end()) continue;
    const pugi::xml_node cross = ox::FirstChild(axis, ox::QName{"c:crossBetween"});
    // Without c:crossBetween the value reads as empty text, which leaves points off the tick
    // marks.
    onTickMarks = std::string_view(cross.attribute("val").value()) == "midCat";
    break;
  }
  return result.WithCategoryPointsOnTickMarks(onTickMarks);
}

}  // namespace marlune::charts::read
