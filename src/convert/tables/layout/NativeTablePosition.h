#pragma once

#include <pugixml.hpp>

#include "pdf/model/tables/PdfTablePosition.h"

namespace marlune::convert {

// The page placement of a floating table from its w:tblpPr: anchors, the
// alignments that replace the offsets, the offsets and the distances from
// the surrounding text (never negative).
pdf::PdfTablePositionPtr CreateNativeTablePosition(pugi::xml_node position, bool allowOverlap);

}  // namespace marlune::convert
