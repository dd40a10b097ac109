#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/compression/PdfFlateEncoder.h"

namespace marlune::core::compression {

// Encoders kept for whichever thread compresses next, so that work spread
// over threads sets up one deflate state per thread at once rather than one
// per stream. Safe for concurrent use.
class PdfFlateEncoderShelf {
 public:
  // With an idle encoder, or a new one when all are busy; it goes back on
  // the shelf afterwards, also after a failure.
  std::string Compress(std::string_view data, const CancellationToken& token);

 private:
  void PutBack(std::unique_ptr<PdfFlateEncoder> encoder) noexcept;

  std::mutex mutex_;
  std::vector<std::unique_ptr<PdfFlateEncoder>> idle_;
};

}  // namespace marlune::core::compression
