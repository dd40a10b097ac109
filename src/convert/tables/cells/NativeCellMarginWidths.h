#pragma once

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableLayout;

// Every grid column at least as wide as the left and right margins of its
// one-column cells plus a point, fixed and maximum widths raised with it,
// and the table's maximum width at least the sum of the minimums.
void ApplyNativeCellMarginMinimumWidths(const NativeTableLayout& layout, pdf::PdfTableStyle& style);

}  // namespace marlune::convert
