#pragma once

#include <string>

#include "pdf/layout/tables/cells/TableCellTextLayout.h"

namespace marlune::pdf {

// The range's text form for diagnostics: its members in order, the
// paragraph by its type name (nothing when there is none).
std::string ToString(const TableCellParagraphRange& range);

}  // namespace marlune::pdf
