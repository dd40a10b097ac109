/*
 * Collects what is left of a stream into a result, within a byte maximum. TryRead checks the
 * arguments and picks a road: a seekable stream is measured first and read into an array of that
 * size, or lent out directly, while others are gathered in chunks until they end. Both roads test
 * the working-set limit where a copy would sit beside a buffer whose size is known.
 */
#include "core/images/OfficeBoundedStreamReader.h"

#include <algorithm>
#include <cstring>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"

namespace marlune::core::images::OfficeBoundedStreamReader {
namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

// Read may deliver less than asked, so it is repeated on the unfilled tail; 0 bytes before the
// array is full means the stream ended early.
bool TryReadExact(Stream& stream, std::span<std::uint8_t> array, const CancellationToken& token) {
  std::size_t filled = 0;
  while (filled < array.size()) {
    token.ThrowIfCancellationRequested();
    const std::size_t got = stream.Read(array.subspan(filled));
    if (got == 0) return false;
    filled += got;
  }
  return true;
}

bool TryReadSeekable(Stream& stream, std::int32_t maximumBytes, const CancellationToken& token,
                     Result& result) {
  const std::int64_t remaining = stream.Length() - stream.Position();
  if (remaining <= 0 || remaining > maximumBytes) return false;
  if (const auto* memory = dynamic_cast<const MemoryStream*>(&stream)) {
    const std::vector<std::uint8_t>& buffer = memory->Bytes();
    // Lending needs the rest to be the whole buffer. The seek leaves the position where a real
    // read would. The result then views the stream's buffer and is valid only while that buffer
    // lives unchanged.
    if (stream.Position() == 0 && static_cast<std::int64_t>(buffer.size()) == remaining) {
      stream.Seek(stream.Length());
      result = Result::Borrowed(buffer);
      return true;
    }
    // Capacity is counted, not size, because that is the memory the stream holds during the copy.
    if (!IsCopyWithinLimit(static_cast<std::int64_t>(buffer.capacity()), remaining)) return false;
  }
  std::vector<std::uint8_t> array(static_cast<std::size_t>(remaining));
  if (!TryReadExact(stream, array, token)) return false;
  result = Result::Owned(std::move(array));
  return true;
}

bool TryReadForward(Stream& stream, std::int32_t maximumBytes, const CancellationToken& token,
                    Result& result) {
  const auto maximum = static_cast<std::size_t>(maximumBytes);
  std::vector<std::uint8_t> gathered;
  gathered.reserve(std::min<std::size_t>(maximum, 65'536));
  std::vector<std::uint8_t> chunk(kReadChunk);
  for (;;) {
    token.ThrowIfCancellationRequested();
    // This cannot wrap, since a read beyond the allowance returns below. With the maximum reached,
    // the allowance is 0 and one byte is asked for: getting none is the end, getting one is a
    // refusal.
    const std::size_t allowance = maximum - gathered.size();
    // One byte more than the allowance shows a stream longer than the maximum.
    const std::size_t ask = std::min(allowance + 1, kReadChunk);
    const std::size_t got = stream.Read(std::span(chunk.data(), ask));
    if (got == 0) break;
    if (got > allowance) return false;
    const std::size_t needed = gathered.size() + got;
    // Doubling keeps regrowth rare, and the cap stops it at the maximum: with a maximum of 100,000
    // the 65,536 reserved at first grow to 100,000, not 131,072.
    if (gathered.capacity() < needed)
      gathered.reserve(std::min(std::max(needed, 2 * gathered.capacity()), maximum));
    gathered.insert(gathered.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  }
  if (gathered.empty()) return false;
  // A vector without slack is handed over as it is; otherwise an exact copy is made while both
  // buffers exist.
  if (gathered.capacity() == gathered.size()) {
    result = Result::Owned(std::move(gathered));
    return true;
  }
  if (!IsCopyWithinLimit(static_cast<std::int64_t>(gathered.capacity()),
                         static_cast<std::int64_t>(gathered.size())))
    return false;
  std::vector<std::uint8_t> exact(gathered.size());
  CopyWithCancellation(gathered, exact, token);
  result = Result::Owned(std::move(exact));
  return true;
}

}  // namespace

bool TryRead(Stream& stream, std::int32_t maximumBytes, const CancellationToken& token, Result& result) {
  if (!stream.CanRead()) throw ArgumentError("The source stream must be readable.", "stream");
  if (maximumBytes < 1 || maximumBytes > kLargestMaximumBytes)
    throw ArgumentOutOfRangeError("maximumBytes", kOutOfRange);
  // Resetting first means a false return or a cancellation leaves no earlier bytes in the result.
  result = Result();
  token.ThrowIfCancellationRequested();
  return stream.CanSeek() ? TryReadSeekable(stream, maximumBytes, token, result)
                          : TryReadForward(stream, maximumBytes, token, result);
}

// Two arrays of 134,217,704 bytes plus twice 24 come to exactly 268,435,456 and pass; one byte
// more fails.
bool IsCopyWithinLimit(std::int64_t retained, std::int64_t copyLength) noexcept {
  if (retained < 0 || copyLength < 0 || retained < copyLength) return false;
  std::int64_t total = 0;
  if (__builtin_add_overflow(retained, kArrayOverhead, &total) ||
      __builtin_add_overflow(total, copyLength, &total) ||
      __builtin_add_overflow(total, kArrayOverhead, &total))
    return false;
  return total <= kWorkingSetLimit;
}

void CopyWithCancellation(ByteSpan source, std::span<std::uint8_t> destination,
                          const CancellationToken& token) {
  // The source must hold at least as many bytes as the destination, as only the destination's size
  // bounds the loop. The last piece may be shorter.
  for (std::size_t offset = 0; offset < destination.size(); offset += kCopyPiece) {
    token.ThrowIfCancellationRequested();
    const std::size_t piece = std::min(kCopyPiece, destination.size() - offset);
    std::memcpy(destination.data() + offset, source.data() + offset, piece);
  }
}

}  // namespace marlune::core::images::OfficeBoundedStreamReader
