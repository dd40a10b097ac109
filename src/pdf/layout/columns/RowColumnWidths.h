#pragma once

#include <vector>

#include "pdf/model/tables/RowBlock.h"

namespace marlune::pdf {

// The widths (points) of a row's columns in the available width: fixed
// columns their points, percentage columns their share of the width,
// relative columns what those leave in proportion to their weights. Zeros
// for a row without columns or a width that is not positive. ArgumentErrors
// when the percentages exceed 100 %, the fixed and percentage widths the
// available width, or nothing is left for relative columns.
std::vector<double> ResolveRowColumnWidths(const RowBlock& row, double available);

}  // namespace marlune::pdf
