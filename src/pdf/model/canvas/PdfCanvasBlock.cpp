/*
 * Takes over a list of canvas items by move, then passes each entry through the not-null check
 * under the name "items".
 */
#include "pdf/model/canvas/PdfCanvasBlock.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfCanvasBlock::PdfCanvasBlock(PdfCanvasItemList items) : IPdfBlock(kKind), items_(std::move(items)) {
  for (const PdfCanvasItemPtr& item : items_) PdfArgument::NotNull(item, "items");
}

}  // namespace marlune::pdf
