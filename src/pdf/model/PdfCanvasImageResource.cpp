/*
 * Refuses null bytes, then empty ones, and wraps the prepared image in a shared constant resource;
 * the null test must come first because the other reads through the pointer.
 */
#include "pdf/model/PdfCanvasImageResource.h"

#include "core/Errors.h"
#include "pdf/model/PdfArgument.h"
#include "pdf/model/PdfImagePreparation.h"

namespace marlune::pdf {

std::shared_ptr<const PdfCanvasImageResource> PdfCanvasImageResource::Create(
    const core::images::ImageBytes& bytes) {
  if (!bytes) PdfArgument::ThrowNull("bytes");
  if (bytes->empty()) throw core::ArgumentError("Parameter 'bytes' cannot be empty.", "bytes");
  return std::make_shared<const PdfCanvasImageResource>(
      PdfImagePreparation::PrepareImageBytesCore(bytes, {}));
}

}  // namespace marlune::pdf
