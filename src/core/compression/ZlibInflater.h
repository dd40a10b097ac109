#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::core::compression {

// Inflates zlib-format data (header, deflate stream, Adler-32) piece by
// piece, so a caller can look at the output through a window of its own
// size instead of holding all of it. The stream ends at the end of the
// deflate data or of the input, whichever comes first; bytes after the end of
// the deflate data are ignored, as PNG and PDF readers do.
class ZlibInflater {
 public:
  explicit ZlibInflater(std::span<const std::uint8_t> compressed);
  ~ZlibInflater();
  ZlibInflater(const ZlibInflater&) = delete;
  ZlibInflater& operator=(const ZlibInflater&) = delete;

  // Fills out as far as the data go and returns the count; a count below
  // out.size() means the stream ended or failed.
  std::size_t Read(std::span<std::uint8_t> out);
  // Reads and drops up to limit further bytes; returns how many there were.
  std::uint64_t Skip(std::uint64_t limit);
  // Corrupt data (a bad header, block or checksum).
  bool Failed() const noexcept { return failed_; }
  std::uint64_t TotalOut() const noexcept { return totalOut_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool ended_ = false;
  bool failed_ = false;
  std::uint64_t totalOut_ = 0;
};

// The whole inflated data, or none when the data are corrupt or inflate to
// more than maximumBytes. The token is tested before every 64 KiB of output.
std::optional<std::vector<std::uint8_t>> InflateZlib(std::span<const std::uint8_t> compressed,
                                                     std::uint64_t maximumBytes,
                                                     const CancellationToken& token = {});

}  // namespace marlune::core::compression
