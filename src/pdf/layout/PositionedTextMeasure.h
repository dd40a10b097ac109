#pragma once

#include <optional>

#include "pdf/model/PdfCreateOptions.h"
#include "pdf/model/PdfTextRun.h"

namespace marlune::pdf {

// The width (points) of one run as the layout would set it on a line of its
// own with the options' fonts: its face or named family, fallback fonts for
// what the face lacks, scaling, spacing and features. A run without a size
// or face takes the options' defaults. None when the run gives no line or no
// finite width.
std::optional<double> MeasurePositionedText(const PdfTextRunPtr& run, PdfCreateOptions& options);

}  // namespace marlune::pdf
