#pragma once

#include <array>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The w:tblStylePr types read, in the order they are merged within a style.
inline constexpr std::array<std::string_view, 8> kNativeConditionalFormatTypes = {
    "firstRow", "lastRow", "firstCol", "lastCol", "band1Horz", "band1Vert", "band2Horz", "band2Vert"};

// Per type (in the order above): the given defaults with the font size,
// family and families that the type's formats declare along the chain.
std::array<NativeDocumentDefaults, 8> ResolveNativeConditionalFontDefaults(
    const std::vector<pugi::xml_node>& chain, word::WordDocument& document,
    const NativeDocumentDefaults& defaults);

// Every w:tblStylePr of the type in the style merged over the current
// format, field by field, in document order; the current format when the
// style has none.
NativeTableConditionalStyleDefaults GetNativeTableConditionalStyleDefaults(
    pugi::xml_node style, std::string_view type, const NativeTableConditionalStyleDefaults& current,
    const NativeDocumentDefaults& fontDefaults, word::WordDocument& document);

}  // namespace marlune::convert
