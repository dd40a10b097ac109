/*
 * Builds a text box item from its box, runs, style and optional callback, refusing arguments that
 * break its rules. The initializers check the size and style first, then the body checks the runs.
 */
#include "pdf/model/canvas/PdfCanvasTextBoxItem.h"

#include <utility>

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfCanvasTextBoxItem::PdfCanvasTextBoxItem(double x, double y, double width, double height,
                                           double rotationAngle, PdfRunList runs,
                                           PdfCanvasTextBoxStylePtr style,
                                           PdfCanvasClippedContentCallback clippedContentCallback)
    : PdfCanvasItem(kKind, x, y),
      width_(PdfArgument::Positive(width, "width")),
      height_(PdfArgument::Positive(height, "height")),
      rotationAngle_(rotationAngle),
      runs_(std::move(runs)),
      style_(PdfArgument::NotNull(std::move(style), "style")),
      clippedContentCallback_(std::move(clippedContentCallback)) {
  // Tests the member, since the runs parameter has been moved from. Without this an empty list
  // would pass, because the loop below would have nothing to check.
  if (runs_.empty()) throw core::ArgumentError("Canvas text box requires at least one text run.", "runs");
  for (const PdfTextRunPtr& run : runs_) PdfArgument::NotNull(run, "runs");
}

}  // namespace marlune::pdf
