/*
 * Checks a shape for a header or footer and wraps it in one block; a failed check throws, so a
 * constructed object has its block.
 */
#include "pdf/model/running/PdfHeaderFooterShape.h"

#include <cmath>

#include "core/Errors.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"

namespace marlune::pdf {

PdfHeaderFooterShape::PdfHeaderFooterShape(const core::drawing::OfficeShape& shape, PdfAlign alignment,
                                           std::optional<core::OfficePoint> pagePosition)
    : pagePosition_(pagePosition) {
  // Rejects NaN and infinity in either coordinate. Finite values pass even when negative, such as
  // (-10, 5).
  if (pagePosition && !(std::isfinite(pagePosition->X) && std::isfinite(pagePosition->Y)))
    throw core::ArgumentOutOfRangeError("pagePosition",
                                        "A header/footer shape's page position must be finite.");
  // The alignment must be valid even when a page position is given.
  const PdfAlign zone = ValidateBoxAlign(alignment, "PDF header/footer shape", "align");
  PdfDrawingValidation::ValidateShapeDescriptor(shape, std::nullopt);
  PdfDrawingStylePtr style = PdfDrawingValidation::CreateDrawingStyle(nullptr, "Shape", zone, 0, 0);
  PdfDrawingValidation::ValidateDrawingStyle(style.get(), "Shape");
  block_ = std::make_shared<const ShapeBlock>(shape, style, std::nullopt, std::nullopt);
}

}  // namespace marlune::pdf
