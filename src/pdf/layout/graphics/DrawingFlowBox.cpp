/*
 * Shrinks a drawing in proportion to a narrower frame and never enlarges it, giving painting and
 * links one common size.
 */
#include "pdf/layout/graphics/DrawingFlowBox.h"

#include <cmath>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

DrawingFlowBox ResolveDrawingFlowBox(const DrawingBlock& block, double frameWidth,
                                     const PdfDrawingStyle& style) {
  const double width = block.Drawing().Width();
  const double height = block.Drawing().Height();
  if (!style.FitToWidth() || !(frameWidth < width)) return {width, height};
  if (!std::isfinite(frameWidth) || frameWidth <= 0) {
    throw core::ArgumentOutOfRangeError("frameWidth", PdfArgument::PositiveMessage("frameWidth"));
  }
  // A scene of 400 by 200 in a frame of 300 becomes 300 by 150.
  return {frameWidth, height * frameWidth / width};
}

}  // namespace marlune::pdf
