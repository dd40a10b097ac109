#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/images/ImageBlock.h"

namespace marlune::pdf {

struct ImageFlowBox {
  double Width = 0;
  double Height = 0;
};

// Whether the style turns the picture a quarter, either way: such a picture
// covers its box exchanged, and that is the box it takes in the flow.
bool TurnsImageAQuarter(const PdfImageStyle& style);

// The picture's box in the flow: its own size (exchanged when it is turned
// a quarter), or, when the style shrinks it to fit, scaled down to the
// frame width and to the room a continuation frame leaves below the height
// already used, the paddings of the panels around it and the spacings.
ImageFlowBox ResolveImageFlowBox(const LayoutContext& context, double heightUsed, double spacingAfter,
                                 double spacingBefore, double width, const PdfImageStyle& style,
                                 const ImageBlock& block);

// Spacing before (none at a frame top), the box and the spacing after.
double MeasureImageBlockHeight(LayoutContext& context, const ImageBlock& block, double width);

}  // namespace marlune::pdf
