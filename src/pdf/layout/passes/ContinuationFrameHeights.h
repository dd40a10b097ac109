#pragma once

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// The room a block gets when it goes on in the next frame, in points.

// The height a block gets in a continuation frame (never negative).
double GetMeasuredContinuationFrameHeight(const LayoutContext& context);
// The larger of the full page content height and the continuation height.
double GetMaximumBlockContinuationHeight(const LayoutContext& context);
// The room a paragraph line may take on a continuation page: with a header
// that may fall back to text, also the room that header takes.
double GetMaximumParagraphContinuationHeight(const LayoutContext& context);

}  // namespace marlune::pdf
