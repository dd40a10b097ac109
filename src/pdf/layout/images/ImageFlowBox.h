#pragma once

#include "pdf/layout/LayoutContext.h"
#include "pdf/model/ImageBlock.h"

namespace marlune::pdf {

struct ImageFlowBox {
  double Width = 0;
  double Height = 0;
};

// The picture's box in the flow: its own size, or, when the style shrinks
// it to fit, scaled down to the frame width and to the room a continuation
// frame leaves below the height already used and the spacings.
ImageFlowBox ResolveImageFlowBox(const LayoutContext& context, double heightUsed, double spacingAfter,
                                 double spacingBefore, double width, const PdfImageStyle& style,
                                 const ImageBlock& block);

// Spacing before (none at a frame top), the box and the spacing after.
double MeasureImageBlockHeight(LayoutContext& context, const ImageBlock& block, double width);

}  // namespace marlune::pdf
