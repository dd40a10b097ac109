#pragma once

#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::pdf {

// Checks a panel style for a frame of the width (points) before it is
// measured or drawn: alignment, border width, paddings, maximum width and
// spacings, then that the horizontal padding leaves text room. Each fault is
// an ArgumentError with the panel's own message.
void ValidatePanelStyle(const PdfPanelStyle& style, double width);

}  // namespace marlune::pdf
