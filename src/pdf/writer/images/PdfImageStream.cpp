/*
 * Copies a stream and its nested soft masks, so one write can alter either independently.
 */
#include "pdf/writer/images/PdfImageStream.h"

namespace marlune::pdf::PdfWriter {

PdfImageStream PdfImageStream::CloneForWrite() const {
  PdfImageStream copy = *this;
  if (SoftMask) copy.SoftMask = std::make_shared<PdfImageStream>(SoftMask->CloneForWrite());
  return copy;
}

}  // namespace marlune::pdf::PdfWriter
