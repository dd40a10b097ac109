/*
 * Chooses, by the layer's local name, the phrase for what flat drawing leaves out and wraps it in
 * a fixed sentence; the name match is exact, letter case included.
 */
#include "charts/read/ChartProjectionNotes.h"

#include <string_view>

#include "core/ooxml/Elements.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

std::optional<std::string> DescribeProjection(pugi::xml_node layer) {
  const std::string_view name = ox::LocalName(layer);
  std::string_view detail;
  if (name == "bar3DChart" || name == "line3DChart" || name == "area3DChart" || name == "pie3DChart") {
    detail = "3-D depth, perspective and lighting";
  } else if (name == "ofPieChart") {
    detail = "the secondary pie or bar that details the split slices";
  } else if (name == "stockChart" && ox::FirstChild(layer, ox::QName{"c:upDownBars"})) {
    // Reached only with up and down bars present; a stock chart without them gets no note.
    detail = "up and down bars";
  } else if (name == "surfaceChart" || name == "surface3DChart") {
    detail = "surface bands and their colour scale; the series are drawn as lines";
  } else {
    return std::nullopt;
  }
  return "The native " + std::string(name) + " is drawn as a flat 2-D chart without " + std::string(detail) +
         ".";
}

}  // namespace marlune::charts::read
