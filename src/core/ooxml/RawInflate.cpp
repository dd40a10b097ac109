/*
 * Inflates the raw deflate data of a package part into a byte vector with zlib, through one loop
 * that both entry points share. The loop sizes the output from the declared size, grows it while
 * data keeps coming, and tells by its result whether the data ended or the limit came first.
 * InflateRaw turns a reached limit into an IoError; InflateRawPrefix returns what has been
 * produced by then.
 */
#include "core/ooxml/RawInflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "core/Errors.h"

namespace marlune::core::ooxml {
namespace {

// Deflate cannot expand one input byte into more than 1032 output bytes.
constexpr std::int64_t kMaxDeflateRatio = 1032;
constexpr std::size_t kGrowStep = 65'536;
// Room past the data for the two bytes the XML parser ends a part with, so
// that parsing a part never copies it into a larger buffer.
constexpr std::size_t kTerminatorRoom = 2;

// Inflates into out until the data ends (true) or maxSize bytes are out
// with more to come (false).
bool InflateRawInto(std::span<const std::uint8_t> compressed, std::int64_t declaredSize, std::int64_t maxSize,
                    std::vector<std::uint8_t>& out) {
  z_stream stream{};
  // Negative window bits make zlib expect bare deflate data, without header or checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    throw InvalidDataError("The deflate decoder could not start.");
  // Frees zlib's state on each way out: the throws, the early return and the normal end.
  struct Guard {
    z_stream* s;
    ~Guard() { inflateEnd(s); }
  } guard{&stream};

  // Ten compressed bytes allow 10 × 1032 + 65,536 = 75,856 bytes, so a declared size of a billion
  // reserves no more than that.
  const std::int64_t possible =
      static_cast<std::int64_t>(compressed.size()) * kMaxDeflateRatio + static_cast<std::int64_t>(kGrowStep);
  const std::int64_t hint = std::clamp<std::int64_t>(declaredSize, 0, std::min(possible, maxSize));
  // A declared size of 0 or less still starts with 256 bytes, or with maxSize if that is smaller.
  const auto initial =
      static_cast<std::size_t>(std::max<std::int64_t>(hint, std::min<std::int64_t>(256, maxSize)));
  out.reserve(initial + kTerminatorRoom);
  out.assign(initial, 0);
  std::size_t produced = 0;
  std::size_t consumed = 0;
  while (true) {
    if (produced == out.size()) {
      if (static_cast<std::int64_t>(out.size()) >= maxSize) return false;
      // Grows by half or by kGrowStep, whichever is more: 256, 65,792, 131,328, then 196,992.
      const std::int64_t grown = std::min<std::int64_t>(
          maxSize, static_cast<std::int64_t>(out.size()) + std::max(out.size() / 2, kGrowStep));
      out.resize(static_cast<std::size_t>(grown));
    }
    const std::size_t inputLeft = compressed.size() - consumed;
    // The pointers are set anew each round because resize may have moved out, and because uInt may
    // be too narrow for the whole size.
    stream.next_in = const_cast<Bytef*>(compressed.data() + consumed);
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(inputLeft, std::numeric_limits<uInt>::max()));
    stream.next_out = out.data() + produced;
    stream.avail_out =
        static_cast<uInt>(std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max()));
    const uInt inBefore = stream.avail_in;
    const uInt outBefore = stream.avail_out;
    const int status = inflate(&stream, Z_NO_FLUSH);
    consumed += inBefore - stream.avail_in;
    produced += outBefore - stream.avail_out;
    if (status == Z_STREAM_END) break;
    // No progress with all input used and output room left means the data is cut short. With input
    // or no room left, Z_BUF_ERROR only asks for another round.
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == compressed.size() &&
        stream.avail_out != 0) {
      throw InvalidDataError("The deflate data of a package part ends before its last block.");
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      throw InvalidDataError("The deflate data of a package part is corrupt.");
    }
  }
  // Cuts off the zero-filled tail that was never written.
  out.resize(produced);
  return true;
}

}  // namespace

std::vector<std::uint8_t> InflateRaw(std::span<const std::uint8_t> compressed, std::int64_t declaredSize,
                                     std::int64_t maxSize, const std::string& tooLargeMessage) {
  std::vector<std::uint8_t> out;
  if (!InflateRawInto(compressed, declaredSize, maxSize, out)) throw IoError(tooLargeMessage);
  return out;
}

std::vector<std::uint8_t> InflateRawPrefix(std::span<const std::uint8_t> compressed,
                                           std::int64_t declaredSize, std::int64_t maxSize) {
  std::vector<std::uint8_t> out;
  // The result is ignored on purpose: false only means that out holds exactly maxSize bytes.
  InflateRawInto(compressed, declaredSize, maxSize, out);
  return out;
}

}  // namespace marlune::core::ooxml
