#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/CancellationToken.h"

struct libdeflate_compressor;

namespace marlune::core::compression {

// zlib-format compression of PDF stream data: the header bytes 0x78 0x9C, a
// raw deflate stream made by libdeflate at level 7 and the Adler-32 of the
// input, most significant byte first. The same input gives the same bytes on
// every machine. One encoder keeps its compressor between calls (allocating
// one costs about half a megabyte), so a write creates one and reuses it; an
// encoder is not safe for concurrent use.
class PdfFlateEncoder {
 public:
  PdfFlateEncoder();
  ~PdfFlateEncoder();
  PdfFlateEncoder(const PdfFlateEncoder&) = delete;
  PdfFlateEncoder& operator=(const PdfFlateEncoder&) = delete;

  // Empty input gives the fixed 8 bytes 78 9C 03 00 00 00 00 01. The data
  // are compressed in one piece: the token is tested before and after.
  std::string Compress(std::string_view data, const CancellationToken& token);

 private:
  struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const noexcept;
  };
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor_;
};

}  // namespace marlune::core::compression
