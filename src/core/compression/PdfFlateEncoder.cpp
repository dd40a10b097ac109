#include "core/compression/PdfFlateEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <new>

#include "core/Errors.h"

namespace marlune::core::compression {

namespace {

constexpr std::size_t kSlice = 65'536;
constexpr int kLevel = 6;
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

}  // namespace

struct PdfFlateEncoder::State {
  z_stream stream{};
};

// The zlib state is made on the first compression, so an encoder that
// never compresses costs nothing; a fresh state needs no reset.
PdfFlateEncoder::PdfFlateEncoder() = default;

PdfFlateEncoder::~PdfFlateEncoder() {
  if (state_) deflateEnd(&state_->stream);
}

std::string PdfFlateEncoder::Compress(std::string_view data, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (data.empty()) return std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);

  if (state_) {
    deflateReset(&state_->stream);
  } else {
    auto state = std::make_unique<State>();
    const int status =
        deflateInit2(&state->stream, kLevel, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status != Z_OK) throw InvalidOperationError("The Flate encoder could not be initialised.");
    state_ = std::move(state);
  }
  z_stream& stream = state_->stream;
  std::string out("\x78\x9C", 2);
  out.resize(2 + deflateBound(&stream, static_cast<uLong>(data.size())) + 4);
  stream.next_out = reinterpret_cast<Bytef*>(out.data() + 2);
  stream.avail_out = static_cast<uInt>(out.size() - 2 - 4);

  uLong adler = adler32(0L, Z_NULL, 0);
  std::size_t offset = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    token.ThrowIfCancellationRequested();
    const std::size_t take = std::min(kSlice, data.size() - offset);
    const bool last = offset + take == data.size();
    auto* input = reinterpret_cast<const Bytef*>(data.data() + offset);
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(take);
    adler = adler32(adler, input, static_cast<uInt>(take));
    offset += take;
    do {
      status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) throw InvalidOperationError("The Flate encoder failed.");
      if (stream.avail_out == 0 && status != Z_STREAM_END) {
        // deflateBound is an upper limit; this only guards against misuse.
        const std::size_t used = out.size() - 4;
        out.resize(out.size() + kSlice);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(kSlice);
      }
    } while (stream.avail_in != 0 || (last && status != Z_STREAM_END));
  }

  const std::size_t end = out.size() - 4 - stream.avail_out;
  out.resize(end + 4);
  out[end] = static_cast<char>((adler >> 24) & 0xFF);
  out[end + 1] = static_cast<char>((adler >> 16) & 0xFF);
  out[end + 2] = static_cast<char>((adler >> 8) & 0xFF);
  out[end + 3] = static_cast<char>(adler & 0xFF);
  return out;
}

}  // namespace marlune::core::compression
