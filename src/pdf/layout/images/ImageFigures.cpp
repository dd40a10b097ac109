/*
 * Ties a page image to a figure element of the document structure, leaving the record unchanged
 * when a condition fails.
 */
#include "pdf/layout/images/ImageFigures.h"

#include "core/text/WhiteSpace.h"
#include "pdf/layout/passes/StructureServices.h"

namespace marlune::pdf {

void RegisterImageFigure(LayoutContext& context, PdfWriter::PageImage& image, const void* key) {
  if (!context.tagged || image.SuppressMarkedContent || image.IsBackgroundDecoration || !image.AltText ||
      core::text::IsBlank(*image.AltText))
    return;
  // Set before the record is moved into the page's image list, since the stored image carries the
  // id.
  image.MarkedContentId =
      RegisterFigureStructureElement(context, nullptr, key, image.AltText).MarkedContentId;
}

}  // namespace marlune::pdf
