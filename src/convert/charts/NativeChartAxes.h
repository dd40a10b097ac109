#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/ooxml/QName.h"

namespace marlune::convert {

// The axes a chart-type element names through its c:axId children (those
// without val name none), found among the plot area's c:catAx and c:valAx.
class NativeWordChartAxes {
 public:
  NativeWordChartAxes(pugi::xml_node chartTypeElement, pugi::xml_node plotArea);

  pugi::xml_node PlotArea() const noexcept { return plotArea_; }
  const std::vector<std::int64_t>& Ids() const noexcept { return ids_; }
  // The plot area's axes of the type whose id is linked, in plot-area order.
  std::vector<pugi::xml_node> Linked(core::ooxml::QName type) const;
  // The axis of the first linked id (in c:axId order) naming that type,
  // else the first axis of that type; none without one.
  pugi::xml_node Deciding(core::ooxml::QName type) const;
  // The first axis of that type whose c:axId val is the id.
  pugi::xml_node ById(core::ooxml::QName type, std::int64_t id) const;
  // The first axis of that type in the plot area.
  pugi::xml_node First(core::ooxml::QName type) const;
  // Linked axes, then every axis of the type: the first that passes.
  template <typename Test>
  pugi::xml_node FirstLinkedThenAny(core::ooxml::QName type, Test&& test) const {
    for (pugi::xml_node axis : Linked(type))
      if (test(axis)) return axis;
    for (pugi::xml_node axis : All(type))
      if (test(axis)) return axis;
    return {};
  }
  std::vector<pugi::xml_node> All(core::ooxml::QName type) const;

 private:
  pugi::xml_node plotArea_;
  std::vector<std::int64_t> ids_;
};

std::optional<std::int64_t> GetNativeWordChartAxisId(pugi::xml_node axis);
// The val of every c:axId of a chart-type element that has one, in order.
std::vector<std::int64_t> GetNativeWordChartAxisIds(pugi::xml_node chartTypeElement);
// The plot area's first c:valAx, or c:catAx, whose c:axId val is the id.
pugi::xml_node GetNativeWordChartValueAxis(pugi::xml_node plotArea, std::int64_t id);
pugi::xml_node GetNativeWordChartCategoryAxis(pugi::xml_node plotArea, std::int64_t id);
bool IsNativeWordChartAxisDeleted(pugi::xml_node axis);
bool IsNativeWordChartTickLabelsHidden(pugi::xml_node axis);
// The c:numFmt formatCode of the element, none when blank.
std::optional<std::u16string> GetNativeWordChartAxisNumberFormat(pugi::xml_node element);

}  // namespace marlune::convert
