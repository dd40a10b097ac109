#include "core/compression/PdfFlateEncoder.h"

#include <libdeflate.h>

#include <cstdint>
#include <new>

#include "core/Errors.h"

namespace marlune::core::compression {

namespace {

// Level 7 writes the sample documents' PDFs 0.7 % smaller than zlib's
// default level did, and in less time; level 6 makes long documents larger,
// and level 8 already takes longer than zlib did.
constexpr int kLevel = 7;
constexpr std::size_t kHeader = 2;
constexpr std::size_t kTrailer = 4;

}  // namespace

void PdfFlateEncoder::CompressorDeleter::operator()(libdeflate_compressor* compressor) const noexcept {
  libdeflate_free_compressor(compressor);
}

// The compressor is made on the first compression, so an encoder that never
// compresses costs nothing.
PdfFlateEncoder::PdfFlateEncoder() = default;

PdfFlateEncoder::~PdfFlateEncoder() = default;

std::string PdfFlateEncoder::Compress(std::string_view data, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (data.empty()) return std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);

  if (!compressor_) {
    compressor_.reset(libdeflate_alloc_compressor(kLevel));
    if (!compressor_) throw std::bad_alloc();
  }
  const std::size_t bound = libdeflate_deflate_compress_bound(compressor_.get(), data.size());
  std::string out(kHeader + bound + kTrailer, '\0');
  out[0] = '\x78';
  out[1] = '\x9C';
  const std::size_t size =
      libdeflate_deflate_compress(compressor_.get(), data.data(), data.size(), out.data() + kHeader, bound);
  // The bound holds for any input of this size; this only guards against misuse.
  if (size == 0) throw InvalidOperationError("The Flate encoder failed.");
  token.ThrowIfCancellationRequested();

  const std::uint32_t adler = libdeflate_adler32(1, data.data(), data.size());
  const std::size_t end = kHeader + size;
  out.resize(end + kTrailer);
  out[end] = static_cast<char>((adler >> 24) & 0xFF);
  out[end + 1] = static_cast<char>((adler >> 16) & 0xFF);
  out[end + 2] = static_cast<char>((adler >> 8) & 0xFF);
  out[end + 3] = static_cast<char>(adler & 0xFF);
  return out;
}

}  // namespace marlune::core::compression
