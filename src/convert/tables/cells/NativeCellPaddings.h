#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "pdf/model/tables/PdfCellPadding.h"
#include "pdf/model/tables/PdfTableCellKey.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

using NativeCellPaddingPtr = std::shared_ptr<const pdf::PdfCellPadding>;

// The sides of a w:tcMar or w:tblCellMar (w:left else w:start, w:right else
// w:end), each its w:w in twips whatever its w:type; a side that does not
// read or is negative stays unset. Null for a null element or no side.
NativeCellPaddingPtr CreateNativeConditionalTableCellPadding(pugi::xml_node margins);

// The overlay's set sides over the existing ones: the overlay itself without
// an existing padding, a copy of the existing one without an overlay.
// The cell's own w:tcMar in whole twips; a negative side counts as none.
// Null when no side has a value.
NativeCellPaddingPtr CreateNativeTableCellPadding(const word::WordTableCell& cell);

NativeCellPaddingPtr MergeNativeCellPadding(const NativeCellPaddingPtr& existing,
                                            const NativeCellPaddingPtr& overlay);

// A w:vAlign value: "center" middle, "bottom" bottom, any other top; none
// without a value.
std::optional<pdf::PdfCellVerticalAlign> MapNativeNullableCellVerticalAlign(
    std::optional<std::string_view> value);

}  // namespace marlune::convert
