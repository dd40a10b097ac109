#include "charts/read/plots/OfficeOpenXmlChartRadialLayout.h"

#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

namespace {

// The val of the layer's child, when both are there; a val that is no
// 32-bit integer is a format or overflow error.
std::optional<std::int32_t> ChildValue(pugi::xml_node layer, ox::QName name) {
  const pugi::xml_node child = ox::FirstChild(layer, name);
  if (!child || !child.attribute("val")) return std::nullopt;
  return core::text::ParseInt32(child.attribute("val").value());
}

}  // namespace

OfficeChartRadialLayout OfficeOpenXmlChartRadialLayout::Read(pugi::xml_node chart) {
  const pugi::xml_node plotArea = ox::FirstChild(chart, ox::QName{"c:plotArea"});
  const pugi::xml_node doughnut = ox::FirstChild(plotArea, ox::QName{"c:doughnutChart"});
  const pugi::xml_node pie = ox::FirstChild(plotArea, ox::QName{"c:pieChart"});
  std::optional<std::int32_t> angle = ChildValue(doughnut, ox::QName{"c:firstSliceAng"});
  if (!angle) angle = ChildValue(pie, ox::QName{"c:firstSliceAng"});
  const std::optional<std::int32_t> hole = ChildValue(doughnut, ox::QName{"c:holeSize"});
  return OfficeChartRadialLayout(angle.value_or(0), hole.value_or(50));
}

}  // namespace marlune::charts::read
