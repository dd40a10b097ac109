#pragma once

#include <optional>
#include <pugixml.hpp>

namespace marlune::convert {

// A w:tblCellSpacing in points: 0 for the types "auto" and "pct", w:w / 20
// for "dxa" when w:w is a non-negative integer; none otherwise.
std::optional<double> GetNativeTableCellSpacing(pugi::xml_node cellSpacing);

// A w:tblInd of type "dxa" in points, negative values included; none for
// other types and without w:w.
std::optional<double> GetNativeTableLeftIndent(pugi::xml_node indent);

}  // namespace marlune::convert
