#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartType.h"

namespace marlune::convert {

// The layout of a directly read chart: data labels, legend, axes, titles,
// number formats, marker and line switches and category-label thinning;
// none for a chart that keeps every default (a right legend and nothing
// else).
std::shared_ptr<const charts::OfficeChartLayout> CreateNativeWordChartLayout(pugi::xml_node chart,
                                                                             pugi::xml_node chartTypeElement,
                                                                             pugi::xml_node plotArea,
                                                                             charts::OfficeChartType kind,
                                                                             std::int64_t categoryCount);

}  // namespace marlune::convert
