/*
 * Turns image bytes into a shared, read-only resource by preparing them once and wrapping the
 * prepared result.
 */
#include "pdf/model/canvas/PdfCanvasImageResource.h"

#include "core/Errors.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

std::shared_ptr<const PdfCanvasImageResource> PdfCanvasImageResource::Create(
    const core::images::ImageBytes& bytes) {
  // The null test has to come first, since the next line dereferences bytes.
  if (!bytes) PdfArgument::ThrowNull("bytes");
  if (bytes->empty()) throw core::ArgumentError("Parameter 'bytes' cannot be empty.", "bytes");
  return std::make_shared<const PdfCanvasImageResource>(
      PdfImagePreparation::PrepareImageBytesCore(bytes, {}));
}

}  // namespace marlune::pdf
