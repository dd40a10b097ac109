#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace marlune::convert {

struct NativeTableStyleDefaults;

// The w:tblpXSpec of a floating table as "left", "center" or "right".
std::optional<std::string> ResolveNativeTablePositionAlignment(pugi::xml_node position);

// The floating alignment, else the table's w:jc, else its style's.
std::optional<std::string> ResolveNativeTableAlignment(pugi::xml_node table,
                                                       const NativeTableStyleDefaults& defaults);

// 1 for "center", 2 for "right", 0 otherwise.
std::int32_t MapNativeTableAlignment(const std::optional<std::string>& alignment);

}  // namespace marlune::convert
