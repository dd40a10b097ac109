#pragma once

#include <pugixml.hpp>

#include "charts/model/OfficeChartType.h"

namespace marlune::charts::read {

// The chart kind a layer element (c:barChart, c:line3DChart, ...) draws as,
// with its bar direction and grouping; false for layers no kind stands for
// (of-pie, surface and the like).
bool TryReadKind(pugi::xml_node layer, OfficeChartType& kind);

}  // namespace marlune::charts::read
