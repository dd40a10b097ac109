/*
 * Finds the one factor that shrinks a box into a page's text area, testing the width first and
 * then the height as already scaled.
 */
#include "convert/drawings/NativeFlowFit.h"

#include <optional>

#include "convert/document/INativePdfFlow.h"

namespace marlune::convert {

double GetNativeFlowFitScale(const INativePdfFlow& flow, double width, double height, double below) {
  const std::optional<pdf::PdfPageMargins> margins = flow.PageMargins();
  if (!margins) return 1;
  const pdf::PdfPageSize page = flow.PageSize();
  const double areaWidth = page.Width().ToPoints() - margins->Left().ToPoints() - margins->Right().ToPoints();
  const double areaHeight =
      page.Height().ToPoints() - margins->Top().ToPoints() - margins->Bottom().ToPoints() - below;
  double scale = 1;
  if (width > areaWidth && areaWidth > 0) scale = areaWidth / width;
  // An 800 x 900 box in a 400 x 300 area first gets 0.5; its height is then 450, so 300 / 900
  // replaces it.
  if (height * scale > areaHeight && areaHeight > 0) scale = areaHeight / height;
  return scale;
}

}  // namespace marlune::convert
