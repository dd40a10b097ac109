#include "charts/read/workbook/OfficeOpenXmlChartLinkedGeneralFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "charts/read/ChartElementValues.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

namespace {

const ox::QName kAxisId{"c:axId"};

bool IsGeneralOrMissing(std::string_view code) {
  return core::text::IsBlankUtf8(code) || core::text::EqualsIgnoringAsciiCase(code, "General");
}

// The cache of a c:val, c:xVal or c:yVal: its c:numRef/c:numCache or c:numLit.
pugi::xml_node NumberCache(pugi::xml_node values) {
  if (const pugi::xml_node literal = ox::FirstChild(values, ox::QName{"c:numLit"})) return literal;
  return ox::FirstChild(ox::FirstChild(values, ox::QName{"c:numRef"}), ox::QName{"c:numCache"});
}

// Whether the cache's own code and every point's code are "General" or missing.
bool CachesOnlyGeneral(pugi::xml_node cache) {
  if (!cache) return true;
  if (!IsGeneralOrMissing(ox::Text(ox::FirstChild(cache, ox::QName{"c:formatCode"})))) return false;
  for (pugi::xml_node point = ox::FirstElement(cache); point; point = ox::NextElement(point))
    if (ox::Is(point, ox::QName{"c:pt"}) && !IsGeneralOrMissing(point.attribute("formatCode").value()))
      return false;
  return true;
}

// The layer's c:axId values: whether one equals the axis id, and whether it is the first.
struct LayerUse {
  bool Plots = false;
  bool First = false;
};

LayerUse UseOf(pugi::xml_node layer, std::uint32_t axisId) {
  LayerUse use;
  bool first = true;
  for (pugi::xml_node child = ox::FirstChild(layer, kAxisId); child; child = ox::NextElement(child)) {
    if (!ox::Is(child, kAxisId)) continue;
    if (UnsignedValue(child) == axisId) {
      use.Plots = true;
      use.First = first;
      return use;
    }
    first = false;
  }
  return use;
}

// The values of a series the axis shows: X values on the first axis of a
// scatter or bubble layer, Y values on its second, c:val elsewhere.
pugi::xml_node ShownValues(pugi::xml_node series, std::string_view layerName, bool firstAxis) {
  if (layerName == "scatterChart" || layerName == "bubbleChart")
    return ox::FirstChild(series, ox::QName{firstAxis ? "c:xVal" : "c:yVal"});
  return ox::FirstChild(series, ox::QName{"c:val"});
}

}  // namespace

bool IsLinkedGeneralShownAsGeneral(pugi::xml_node valueAxis) {
  if (!ox::Is(valueAxis, ox::QName{"c:valAx"})) return false;
  const pugi::xml_node format = ox::FirstChild(valueAxis, ox::QName{"c:numFmt"});
  if (!core::text::EqualsIgnoringAsciiCase(format.attribute("formatCode").value(), "General")) return false;
  const std::optional<std::uint32_t> axisId = UnsignedValue(ox::FirstChild(valueAxis, kAxisId));
  if (!axisId) return false;
  const pugi::xml_node plotArea = ox::ParentElement(valueAxis);
  for (pugi::xml_node layer = ox::FirstElement(plotArea); layer; layer = ox::NextElement(layer)) {
    const std::string_view name = ox::LocalName(layer);
    if (!IsLayerName(name, false)) continue;
    const LayerUse use = UseOf(layer, *axisId);
    if (!use.Plots) continue;
    for (pugi::xml_node series = ox::FirstChild(layer, ox::QName{"c:ser"}); series;
         series = ox::NextElement(series))
      if (ox::Is(series, ox::QName{"c:ser"}) &&
          !CachesOnlyGeneral(NumberCache(ShownValues(series, name, use.First))))
        return false;
  }
  return true;
}

}  // namespace marlune::charts::read
