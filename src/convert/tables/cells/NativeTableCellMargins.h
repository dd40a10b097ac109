#pragma once

#include <pugixml.hpp>

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableStyleDefaults;

// The table's default cell margins: Word's 0 pt top and bottom and 5.4 pt
// left and right for unset sides (unless the configured margins are kept),
// then the table style's w:tblCellMar, then the table's own.
void ApplyNativeTableDefaultCellMargins(pugi::xml_node table, pdf::PdfTableStyle& style,
                                        const NativeTableStyleDefaults& defaults, bool keepConfiguredMargins);

}  // namespace marlune::convert
