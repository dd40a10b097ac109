/*
 * Drives zlib's inflate over a span of compressed bytes. Read does the decoding and keeps the
 * position and end state between calls; Skip and InflateZlib are loops over Read that take a count
 * below the one requested as the end of the data.
 */
#include "core/compression/ZlibInflater.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "core/Errors.h"

namespace marlune::core::compression {
namespace {

constexpr std::size_t kPiece = 65'536;

}  // namespace

// Holds a view of the compressed bytes, not a copy, so the caller's buffer must outlive the
// inflater.
struct ZlibInflater::State {
  z_stream stream{};
  std::span<const std::uint8_t> input;
  std::size_t consumed = 0;
};

ZlibInflater::ZlibInflater(std::span<const std::uint8_t> compressed) : state_(std::make_unique<State>()) {
  const int status = inflateInit(&state_->stream);
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  if (status != Z_OK) throw InvalidOperationError("The zlib decoder could not be initialised.");
  state_->input = compressed;
}

ZlibInflater::~ZlibInflater() {
  inflateEnd(&state_->stream);
}

std::size_t ZlibInflater::Read(std::span<std::uint8_t> out) {
  std::size_t produced = 0;
  z_stream& stream = state_->stream;
  while (produced < out.size() && !ended_) {
    const std::size_t inputLeft = state_->input.size() - state_->consumed;
    stream.next_in = const_cast<Bytef*>(state_->input.data() + state_->consumed);
    // zlib counts in uInt, which can be narrower than size_t, so both windows are clamped and the
    // loop feeds a larger span in several rounds.
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(inputLeft, std::numeric_limits<uInt>::max()));
    stream.next_out = out.data() + produced;
    stream.avail_out =
        static_cast<uInt>(std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max()));
    const uInt inBefore = stream.avail_in;
    const uInt outBefore = stream.avail_out;
    const int status = inflate(&stream, Z_NO_FLUSH);
    state_->consumed += inBefore - stream.avail_in;
    const std::size_t gained = outBefore - stream.avail_out;
    produced += gained;
    totalOut_ += gained;
    if (status == Z_STREAM_END) {
      ended_ = true;
    } else if (status == Z_MEM_ERROR) {
      throw std::bad_alloc();
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      ended_ = failed_ = true;
    } else if (gained == 0 && state_->consumed == state_->input.size()) {
      // The input ended inside the deflate data: what came out is all there is.
      ended_ = true;
    }
  }
  return produced;
}

std::uint64_t ZlibInflater::Skip(std::uint64_t limit) {
  std::array<std::uint8_t, 4096> window{};
  std::uint64_t skipped = 0;
  while (skipped < limit) {
    // A limit of 5000 reads 4096 bytes and then 904, so the stream is never advanced past the
    // limit.
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(window.size(), limit - skipped));
    const std::size_t got = Read(std::span(window.data(), want));
    skipped += got;
    if (got < want) break;
  }
  return skipped;
}

std::optional<std::vector<std::uint8_t>> InflateZlib(std::span<const std::uint8_t> compressed,
                                                     std::uint64_t maximumBytes,
                                                     const CancellationToken& token) {
  ZlibInflater inflater(compressed);
  std::vector<std::uint8_t> out;
  for (;;) {
    token.ThrowIfCancellationRequested();
    const std::size_t used = out.size();
    // One byte beyond the maximum shows data that are too long.
    const std::uint64_t room = maximumBytes + 1 - used;
    // With a maximum of 100,000 the pieces are 65,536 and then 34,465 bytes; filling both gives
    // 100,001 and the result is refused.
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, room));
    out.resize(used + piece);
    const std::size_t got = inflater.Read(std::span(out.data() + used, piece));
    out.resize(used + got);
    // Failure is tested before the short count, because corrupt data also end a read early and
    // would otherwise pass as a complete result.
    if (inflater.Failed() || out.size() > maximumBytes) return std::nullopt;
    if (got < piece) return out;
  }
}

}  // namespace marlune::core::compression
