#pragma once

#include <pugixml.hpp>

#include "charts/model/OfficeChartRadialLayout.h"

namespace marlune::charts::read {

// The first slice angle and the doughnut hole of a chart: the first
// doughnut layer's, else the first pie layer's angle (0 without), and the
// doughnut's hole (50 without). The record refuses values out of range.
class OfficeOpenXmlChartRadialLayout {
 public:
  static OfficeChartRadialLayout Read(pugi::xml_node chart);
};

}  // namespace marlune::charts::read
