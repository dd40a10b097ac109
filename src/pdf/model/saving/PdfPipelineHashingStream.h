#pragma once

#include <cstdint>
#include <optional>

#include "core/crypto/Sha256.h"
#include "core/io/Stream.h"
#include "pdf/model/PdfArtifactInfo.h"

namespace marlune::pdf {

// A write-only stream in front of the destination that hashes and counts
// every byte on its way, so that the output is never read back. Seeking,
// length and flushing pass to the destination; the destination is not
// closed.
class PdfPipelineHashingStream final : public core::Stream {
 public:
  explicit PdfPipelineHashingStream(core::Stream& destination) : destination_(destination) {}

  bool CanRead() const override { return false; }
  bool CanWrite() const override { return destination_.CanWrite(); }
  bool CanSeek() const override { return destination_.CanSeek(); }
  std::int64_t Length() const override { return destination_.Length(); }
  std::int64_t Position() const override { return destination_.Position(); }
  void Seek(std::int64_t position) override { destination_.Seek(position); }
  void SetLength(std::int64_t length) override { destination_.SetLength(length); }
  void Flush() override { destination_.Flush(); }
  // After Complete: InvalidOperationError "PDF output hash has already been
  // completed.".
  void Write(std::span<const std::uint8_t> bytes) override;

  std::int64_t BytesWritten() const noexcept { return bytesWritten_; }
  // The digest of the bytes written so far, before Complete.
  core::crypto::Sha256::Digest DigestSoFar() const { return sha256_.Current(); }
  // Ends the digest once (later calls reuse it) and describes the output.
  PdfArtifactInfo Complete(std::optional<std::int32_t> pageCount);

 private:
  core::Stream& destination_;
  core::crypto::Sha256 sha256_;
  std::int64_t bytesWritten_ = 0;
  std::optional<core::crypto::Sha256::Digest> digest_;
};

}  // namespace marlune::pdf
