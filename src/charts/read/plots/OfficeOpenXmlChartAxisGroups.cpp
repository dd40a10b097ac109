/*
 * Sorts the value axes of a plot area into primary and secondary and indexes its axes by id.
 * Create first gathers the ids that the layers reference, then indexes the axis elements, and
 * pairs value axes with category axes when several value axes are in use. The resulting Groups
 * answers later questions: Read tells whether a layer uses a secondary id, and Resolve finds an
 * axis by id. Ambiguous pairs throw in Create, duplicate ids not until Resolve is asked for them.
 */
#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"

#include <algorithm>
#include <optional>

#include "charts/read/ChartElementValues.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

namespace {

const ox::QName kAxisId{"c:axId"};

std::vector<std::uint32_t> AxisIds(pugi::xml_node layer) {
  std::vector<std::uint32_t> ids;
  // Ids keep document order; an id whose value cannot be read is dropped.
  for (pugi::xml_node child = ox::FirstChild(layer, kAxisId); child; child = ox::NextElement(child))
    if (ox::Is(child, kAxisId))
      if (const auto id = UnsignedValue(child)) ids.push_back(*id);
  return ids;
}

bool IsLayer(pugi::xml_node child) {
  return IsLayerName(ox::LocalName(child), true);
}

bool IsCategoryAxis(pugi::xml_node child) {
  return ox::Is(child, ox::QName{"c:catAx"}) || ox::Is(child, ox::QName{"c:dateAx"});
}

bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void AddUnique(std::vector<std::uint32_t>& list, std::uint32_t value) {
  if (!Contains(list, value)) list.push_back(value);
}

}  // namespace

bool OfficeOpenXmlChartAxisGroups::Groups::Read(pugi::xml_node layer) const {
  if (ox::Is(layer, ox::QName{"c:scatterChart"}) || ox::Is(layer, ox::QName{"c:bubbleChart"})) return false;
  for (std::uint32_t id : AxisIds(layer))
    if (secondary_.contains(id)) return true;
  return false;
}

pugi::xml_node OfficeOpenXmlChartAxisGroups::Groups::Resolve(bool hasId, std::uint32_t id) const {
  if (!hasId) return {};
  const auto found = axes_.find(id);
  if (found == axes_.end()) return {};
  // Create keeps duplicates, so a repeated id does no harm until a caller looks it up.
  if (found->second.size() > 1)
    throw core::NotSupportedError("A chart axis reference must resolve to a unique axis.");
  return found->second.front();
}

OfficeOpenXmlChartAxisGroups::Groups OfficeOpenXmlChartAxisGroups::Create(pugi::xml_node plotArea) {
  std::vector<std::uint32_t> referenced;
  pugi::xml_node firstLayer;
  bool hasCategoryAxis = false;
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child)) {
    if (IsCategoryAxis(child)) hasCategoryAxis = true;
    if (!IsLayer(child)) continue;
    if (!firstLayer) firstLayer = child;
    for (std::uint32_t id : AxisIds(child)) AddUnique(referenced, id);
  }
  std::vector<std::uint32_t> valueAxes;
  std::map<std::uint32_t, std::vector<pugi::xml_node>> axes;
  for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child)) {
    const bool isValueAxis = ox::Is(child, ox::QName{"c:valAx"});
    if (!isValueAxis && !IsCategoryAxis(child)) continue;
    const std::optional<std::uint32_t> id = UnsignedValue(ox::FirstChild(child, kAxisId));
    if (!id) continue;
    axes[*id].push_back(child);
    // A value axis that no layer references stays out of the split but can still be resolved by
    // id.
    if (isValueAxis && Contains(referenced, *id)) AddUnique(valueAxes, *id);
  }
  std::set<std::uint32_t> secondary;
  // Two value axes without a category axis are an X and Y pair, not a primary and secondary one,
  // so the secondary set stays empty.
  if (valueAxes.size() > 1 && hasCategoryAxis) {
    std::vector<std::uint32_t> crossed;
    for (pugi::xml_node child = ox::FirstElement(plotArea); child; child = ox::NextElement(child)) {
      if (!IsCategoryAxis(child)) continue;
      const std::optional<std::uint32_t> id = UnsignedValue(ox::FirstChild(child, ox::QName{"c:crossAx"}));
      if (id && Contains(valueAxes, *id)) AddUnique(crossed, *id);
    }
    // With value axes 20 and 40, category axes crossing 20 and 40 pass. If both cross 20, crossed
    // holds one id for two value axes and the chart is refused.
    if (crossed.size() != valueAxes.size() || crossed.size() != 2)
      throw core::NotSupportedError("The chart axis pairs cannot be classified safely.");
    // The first layer anchors the primary pair; a 3-D layer cannot.
    std::vector<std::uint32_t> primary;
    if (ox::Is(firstLayer, ox::QName{"c:barChart"}) || ox::Is(firstLayer, ox::QName{"c:lineChart"}) ||
        ox::Is(firstLayer, ox::QName{"c:areaChart"}) || ox::Is(firstLayer, ox::QName{"c:radarChart"})) {
      for (std::uint32_t id : AxisIds(firstLayer))
        if (Contains(valueAxes, id)) AddUnique(primary, id);
    }
    if (primary.size() != 1)
      throw core::NotSupportedError("The primary chart axis pair cannot be classified safely.");
    // Both lists hold the same two ids here, so the one that is not primary is secondary: a first
    // layer on 10 and 20 makes 20 primary and 40 secondary.
    secondary.insert(crossed[0] == primary[0] ? crossed[1] : crossed[0]);
  }
  return Groups(std::move(secondary), std::move(axes));
}

}  // namespace marlune::charts::read
