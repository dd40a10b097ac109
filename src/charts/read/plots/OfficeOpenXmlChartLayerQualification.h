#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <vector>

#include "charts/read/plots/OfficeOpenXmlChartAxisGroups.h"

namespace marlune::charts::read {

// The layer-level tests the shared plot reader asks before it reads a
// layer: what the renderer cannot project faithfully refuses the chart.
namespace OfficeOpenXmlChartLayerQualification {

// Trendlines, error bars, drop lines, up/down bars, series lines, inverted
// negative bars, varied colours outside pies, bar shapes and spacing the
// renderer does not draw.
bool HasUnsupportedLayerPresentation(pugi::xml_node layer);
// Scatter layers on one bottom/left value pair; category layers on one
// primary pair (category bottom, value left; horizontal bars the other way)
// and one secondary pair (top, right). False refuses the chart; two axes
// of one kind for a layer are an InvalidOperationError.
bool HasSupportedProjectionAxisGroups(const std::vector<pugi::xml_node>& layers,
                                      const OfficeOpenXmlChartAxisGroups::Groups& groups);
// Numeric caches with a gap, an unindexed or unreadable point, lengths that
// differ within a series, or categories that differ between series.
bool HasIncompleteNumericProjectionCaches(pugi::xml_node layer, std::int32_t pointLimit);

}  // namespace OfficeOpenXmlChartLayerQualification
}  // namespace marlune::charts::read
