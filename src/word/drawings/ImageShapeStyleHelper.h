#pragma once

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace marlune::word::ImageShapeStyleHelper {

// The declarations of a VML shape's style in their order, names exact and
// case-sensitive, names and values trimmed; pieces without ":" or without
// a name are passed over. A null shape is an ArgumentNullError ("shape"); a
// name declared twice an ArgumentError.
std::vector<std::pair<std::string, std::string>> GetStyle(pugi::xml_node shape);

}  // namespace marlune::word::ImageShapeStyleHelper
