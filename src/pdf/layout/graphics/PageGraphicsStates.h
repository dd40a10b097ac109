#pragma once

#include <optional>
#include <string>

#include "pdf/layout/PdfLayoutResult.h"

namespace marlune::pdf::PdfWriter {

// The name of the page's graphics state of these fill and stroke
// opacities with the normal blend mode: the one the page has (NaN matching
// NaN), else a new one named "GS" and the page's next number. None when
// both opacities are 1 or more, which needs no state.
std::optional<std::string> EnsureHeaderFooterGraphicsState(Page& page, double fillOpacity,
                                                           double strokeOpacity);

}  // namespace marlune::pdf::PdfWriter
