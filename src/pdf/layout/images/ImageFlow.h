#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/images/ImageBlock.h"

namespace marlune::pdf {

// Places a picture of the body flow whole at the cursor, aligned in the
// frame: scaled to fit when its style asks, moved to the next frame with the
// blocks it keeps with or when it does not fit, its page image recorded on
// the page and its link added over it. A picture wider or taller than any
// frame is an ArgumentError ("Image width exceeds the available page content
// width." / "... height ... height.").
void RenderImageFlowBlock(LayoutContext& context, const ImageBlock& block, const PdfBlockList& blocks,
                          std::size_t index, const IPdfBlock* next);

}  // namespace marlune::pdf
