#pragma once

#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// The width of a table laid out inside a cell or frame of known width
// (points) when its style gives that width as a fraction: a copy whose
// PreferredWidth and MaxWidth are the fractions of (containing width +
// FrameWidthAdjustment) plus ResolvedWidthAdjustment, never below the set
// column minimums and the spacing between them unless the table is auto-fit
// without ApplyColumnMinimumsToAutoFit, with both fractions cleared. A style
// without fractions comes back unchanged. Bad adjustments, a containing
// width that leaves nothing and a fraction that is not positive are
// ArgumentErrors.
PdfTableStyleView ResolveContainedTableWidth(const PdfTableStyleView& style, double containingWidth);

}  // namespace marlune::pdf
