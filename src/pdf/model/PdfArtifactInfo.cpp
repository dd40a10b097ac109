/*
 * Checks the byte count and then the digest before handing both to the private constructor, so
 * when both are bad the byte count is reported; the page count is passed on as given.
 */
#include "pdf/model/PdfArtifactInfo.h"

#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

PdfArtifactInfo PdfArtifactInfo::FromDigest(std::string sha256, std::optional<std::int32_t> pageCount,
                                            std::int64_t byteCount) {
  if (byteCount < 0) {
    throw core::ArgumentOutOfRangeError("byteCount", PdfArgument::NonNegativeMessage("byteCount"));
  }
  if (core::text::IsBlankUtf8(sha256)) PdfArgument::ThrowBlank("sha256");
  return PdfArtifactInfo(byteCount, std::move(sha256), pageCount);
}

}  // namespace marlune::pdf
