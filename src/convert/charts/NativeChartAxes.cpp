/*
 * Finds chart axes by following the ids a chart-type element lists to the axis elements of the
 * plot area. The ids are read once at construction, while the axis elements are searched anew on
 * each lookup. The lookups differ in which order wins, that of the ids or that of the plot area,
 * and in whether they fall back to an unlinked axis. The free functions read single properties of
 * an axis once it has been found.
 */
#include "convert/charts/NativeChartAxes.h"

#include <algorithm>
#include <limits>

#include "convert/charts/NativeChartXml.h"
#include "core/ooxml/Elements.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// An axis id is an unsigned 32-bit number; any other val names no axis.
std::optional<std::int64_t> AxisIdValue(pugi::xml_node axisId) {
  // Held in 64 signed bits so that 4294967295 is accepted while -1 and 4294967296 can still be
  // seen and refused.
  const std::optional<std::int64_t> value = NativeWordChartIntegerValue(axisId);
  if (!value || *value < 0 || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> GetNativeWordChartAxisId(pugi::xml_node axis) {
  return AxisIdValue(ox::FirstChild(axis, ox::QName{"c:axId"}));
}

std::vector<std::int64_t> GetNativeWordChartAxisIds(pugi::xml_node chartTypeElement) {
  std::vector<std::int64_t> ids;
  for (pugi::xml_node child : ox::ElementChildren(chartTypeElement)) {
    if (!ox::Is(child, ox::QName{"c:axId"})) continue;
    if (const auto id = AxisIdValue(child)) ids.push_back(*id);
  }
  return ids;
}

// The ids are copied, but the plot area is only a pugixml handle, so the XML document must outlive
// this object.
NativeWordChartAxes::NativeWordChartAxes(pugi::xml_node chartTypeElement, pugi::xml_node plotArea)
    : plotArea_(plotArea), ids_(GetNativeWordChartAxisIds(chartTypeElement)) {}

std::vector<pugi::xml_node> NativeWordChartAxes::All(ox::QName type) const {
  std::vector<pugi::xml_node> axes;
  for (pugi::xml_node child : ox::ElementChildren(plotArea_))
    if (ox::Is(child, type)) axes.push_back(child);
  return axes;
}

// Order follows the plot area, not the ids: with ids 20, 10 and axes placed 10, 20, this returns
// 10 first, while Deciding picks 20.
std::vector<pugi::xml_node> NativeWordChartAxes::Linked(ox::QName type) const {
  std::vector<pugi::xml_node> axes;
  for (pugi::xml_node axis : All(type)) {
    const std::optional<std::int64_t> id = GetNativeWordChartAxisId(axis);
    if (id && std::find(ids_.begin(), ids_.end(), *id) != ids_.end()) axes.push_back(axis);
  }
  return axes;
}

// An axis without a valid id compares as an empty optional and so matches no id.
pugi::xml_node NativeWordChartAxes::ById(ox::QName type, std::int64_t id) const {
  for (pugi::xml_node axis : All(type))
    if (GetNativeWordChartAxisId(axis) == id) return axis;
  return {};
}

pugi::xml_node GetNativeWordChartValueAxis(pugi::xml_node plotArea, std::int64_t id) {
  // The empty chart-type node leaves the id list empty, which does no harm because ById searches
  // the plot area alone.
  return NativeWordChartAxes(pugi::xml_node(), plotArea).ById(ox::QName{"c:valAx"}, id);
}

pugi::xml_node GetNativeWordChartCategoryAxis(pugi::xml_node plotArea, std::int64_t id) {
  return NativeWordChartAxes(pugi::xml_node(), plotArea).ById(ox::QName{"c:catAx"}, id);
}

pugi::xml_node NativeWordChartAxes::First(ox::QName type) const {
  return ox::FirstChild(plotArea_, type);
}

pugi::xml_node NativeWordChartAxes::Deciding(ox::QName type) const {
  // Ids that belong to another axis type find nothing and are passed over: with 1 a category axis
  // and 2 a value axis, asking for c:valAx returns axis 2.
  for (std::int64_t id : ids_)
    if (const pugi::xml_node axis = ById(type, id)) return axis;
  return First(type);
}

bool IsNativeWordChartAxisDeleted(pugi::xml_node axis) {
  return IsNativeWordChartBooleanOn(ox::FirstChild(axis, ox::QName{"c:delete"}));
}

// Labels count as shown unless the position says "none" in any ASCII case; a missing axis, element
// or val hides nothing.
bool IsNativeWordChartTickLabelsHidden(pugi::xml_node axis) {
  if (!axis) return false;
  const pugi::xml_node position = ox::FirstChild(axis, ox::QName{"c:tickLblPos"});
  const std::optional<std::string_view> value = ox::AttributeByLocalName(position, "val");
  if (!value) return false;
  std::string lower(*value);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower == "none";
}

std::optional<std::u16string> GetNativeWordChartAxisNumberFormat(pugi::xml_node element) {
  const pugi::xml_node format = ox::FirstChild(element, ox::QName{"c:numFmt"});
  // pugixml gives an empty string for a missing node or attribute, so an absent format and a blank
  // one both end as none. A format that is not blank is returned untrimmed.
  const std::u16string code = core::text::Utf8ToUtf16(format.attribute("formatCode").value());
  if (core::text::IsBlank(code)) return std::nullopt;
  return code;
}

}  // namespace marlune::convert
