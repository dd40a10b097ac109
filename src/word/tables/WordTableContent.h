#pragma once

#include <pugixml.hpp>
#include <vector>

namespace marlune::word::WordTableContent {

inline constexpr int kMaximumContainerDepth = 128;

// The w:tr of a w:tbl (or of a row-level w:sdtContent or w:customXml), in
// document order, through nested content controls and custom XML.
std::vector<pugi::xml_node> Rows(pugi::xml_node container, int depth = 0);
// The w:tc of a w:tr (or of a cell-level container) likewise.
std::vector<pugi::xml_node> Cells(pugi::xml_node container, int depth = 0);
// InvalidDataError at depth 128 or more.
void EnsureContainerDepth(int depth);

}  // namespace marlune::word::WordTableContent
