#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The w:tblPr/w:tblStyle w:val of a w:tbl; none without one.
std::optional<std::string> GetNativeTableStyleId(pugi::xml_node table);

// "TableNormal" and "NormalTable", exactly: the normal table style is the
// base of every table style and adds nothing of its own.
bool IsNativeNormalTableStyleId(std::optional<std::string_view> id);

// The w:basedOn chain of a table style, root first, cached per style id in
// the document's style index. A blank id stands for the document's default
// table style. The chain stops before the normal table style, at an id that
// names no table style and at a cycle; the index's depth and work limits
// apply to every appended style.
const std::vector<pugi::xml_node>& GetNativeTableStyleChain(word::WordDocument* document,
                                                            std::optional<std::string_view> styleId);

}  // namespace marlune::convert
