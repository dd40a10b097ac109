#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace marlune::charts::read {

// What a chart layer loses when it is drawn flat ("The native bar3DChart
// is drawn as a flat 2-D chart without ..."), or none for a layer drawn
// as it is.
std::optional<std::string> DescribeProjection(pugi::xml_node layer);

}  // namespace marlune::charts::read
