#pragma once

#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"

namespace marlune::pdf {

// The size a drawing block takes in a frame of that width: the scene's own,
// or, when the style fits to width and the scene is wider than the frame,
// the frame's width with the height scaled alike. A fitted scene needs a
// finite positive frame width (ArgumentOutOfRangeError for "frameWidth").
struct DrawingFlowBox {
  double Width = 0;
  double Height = 0;
};
DrawingFlowBox ResolveDrawingFlowBox(const DrawingBlock& block, double frameWidth,
                                     const PdfDrawingStyle& style);

}  // namespace marlune::pdf
