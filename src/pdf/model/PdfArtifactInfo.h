#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marlune::pdf {

// What one save produced: its size, the SHA-256 digest of its bytes and its
// page count.
class PdfArtifactInfo {
 public:
  // A negative byte count is an ArgumentOutOfRangeError ("byteCount"), a
  // blank digest an ArgumentError ("sha256").
  static PdfArtifactInfo FromDigest(std::string sha256, std::optional<std::int32_t> pageCount,
                                    std::int64_t byteCount);

  std::int64_t ByteCount() const noexcept { return byteCount_; }
  // 64 lower-case hexadecimal digits.
  const std::string& Sha256() const noexcept { return sha256_; }
  const std::optional<std::int32_t>& PageCount() const noexcept { return pageCount_; }

 private:
  PdfArtifactInfo(std::int64_t byteCount, std::string sha256, std::optional<std::int32_t> pageCount)
      : byteCount_(byteCount), sha256_(std::move(sha256)), pageCount_(pageCount) {}

  std::int64_t byteCount_;
  std::string sha256_;
  std::optional<std::int32_t> pageCount_;
};

}  // namespace marlune::pdf
