#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/CancellationToken.h"

namespace marlune::core::compression {

// zlib-format compression of PDF stream data: the header bytes 0x78 0x9C, a
// raw deflate stream (level 6, memory level 8, 15-bit window, default
// strategy) and the Adler-32 of the input, most significant byte first. One
// encoder keeps its zlib state between calls (deflateInit2 allocates a
// quarter megabyte each time), so a write creates one and reuses it; an
// encoder is not safe for concurrent use.
class PdfFlateEncoder {
 public:
  PdfFlateEncoder();
  ~PdfFlateEncoder();
  PdfFlateEncoder(const PdfFlateEncoder&) = delete;
  PdfFlateEncoder& operator=(const PdfFlateEncoder&) = delete;

  // Empty input gives the fixed 8 bytes 78 9C 03 00 00 00 00 01. The token
  // is tested before every 64 KiB slice.
  std::string Compress(std::string_view data, const CancellationToken& token);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace marlune::core::compression
