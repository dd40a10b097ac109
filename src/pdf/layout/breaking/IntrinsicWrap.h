#pragma once

#include "pdf/layout/breaking/RichRunLineBreaker.h"

namespace marlune::pdf {

// The request wrapped for its content width (RichRunMeasureMode::Intrinsic,
// whatever mode it names): the lines whose widths give preferred widths.
RichWrapResult WrapRichRunsIntrinsic(RichRunBreakRequest request);

}  // namespace marlune::pdf
