#pragma once

#include <pugixml.hpp>

#include "charts/model/OfficeChartLayout.h"

namespace marlune::charts::read {

// Completes a layout from the plot area's layers: high-low lines of the
// first line or stock layer, gap and overlap of the first bar layer, and
// whether category points stand on the tick marks (c:crossBetween "midCat"
// of the first linked value axis).
class OfficeOpenXmlChartCategoryGeometry {
 public:
  static OfficeChartLayout WithCategoryGeometry(const OfficeChartLayout& layout, pugi::xml_node plotArea,
                                                pugi::xml_node colorScheme);
};

}  // namespace marlune::charts::read
