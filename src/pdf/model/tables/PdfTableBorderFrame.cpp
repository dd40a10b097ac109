/*
 * Copies a frame so that its border, held by pointer, is not shared.
 */
#include "pdf/model/tables/PdfTableBorderFrame.h"

namespace marlune::pdf {

std::shared_ptr<PdfTableBorderFrame> PdfTableBorderFrame::Clone() const {
  auto copy = std::make_shared<PdfTableBorderFrame>(*this);
  copy->Border = Border ? Border->Clone() : nullptr;
  return copy;
}

}  // namespace marlune::pdf
