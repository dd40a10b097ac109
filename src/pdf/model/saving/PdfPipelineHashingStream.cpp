/*
 * Passes writes on to a destination while feeding the same bytes to a SHA-256 digest and a
 * counter, until Complete ends the digest and reports both.
 */
#include "pdf/model/saving/PdfPipelineHashingStream.h"

#include <string_view>

#include "core/Errors.h"

namespace marlune::pdf {

void PdfPipelineHashingStream::Write(std::span<const std::uint8_t> bytes) {
  if (digest_) throw core::InvalidOperationError("PDF output hash has already been completed.");
  // The destination first: bytes it refuses are not counted.
  destination_.Write(bytes);
  sha256_.Update(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  bytesWritten_ += static_cast<std::int64_t>(bytes.size());
}

PdfArtifactInfo PdfPipelineHashingStream::Complete(std::optional<std::int32_t> pageCount) {
  // Write refuses bytes from here on, so digest and count stay in step; pageCount is taken anew
  // from each call.
  if (!digest_) digest_ = sha256_.Final();
  return PdfArtifactInfo::FromDigest(core::crypto::Sha256::ToLowerHex(*digest_), pageCount, bytesWritten_);
}

}  // namespace marlune::pdf
