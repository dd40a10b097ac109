/*
 * Lends an idle encoder to one compression at a time; the mutex guards just the list, so
 * compressions on several threads run side by side, each owning its encoder meanwhile.
 */
#include "core/compression/PdfFlateEncoderShelf.h"

#include <new>

namespace marlune::core::compression {

std::string PdfFlateEncoderShelf::Compress(std::string_view data, const CancellationToken& token) {
  std::unique_ptr<PdfFlateEncoder> encoder;
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      // The encoder returned last goes out first; new ones are made when the list is empty, so it
      // grows no longer than the peak of concurrent calls.
      encoder = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  if (!encoder) encoder = std::make_unique<PdfFlateEncoder>();
  try {
    std::string compressed = encoder->Compress(data, token);
    PutBack(std::move(encoder));
    return compressed;
  } catch (...) {
    PutBack(std::move(encoder));
    throw;
  }
}

void PdfFlateEncoderShelf::PutBack(std::unique_ptr<PdfFlateEncoder> encoder) noexcept {
  const std::lock_guard lock(mutex_);
  try {
    idle_.push_back(std::move(encoder));
  } catch (const std::bad_alloc&) {
    // No room on the shelf: the encoder is freed instead.
  }
}

}  // namespace marlune::core::compression
