#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/io/Stream.h"

namespace marlune::core::images {

// The rest of a stream in one byte array, under a byte maximum and the
// working-set limit of 256 MiB (the array read from plus the copy, each
// counted with 24 bytes of overhead). Bytes that already lie in a memory
// stream in exactly the right shape are handed out without a copy.
namespace OfficeBoundedStreamReader {

inline constexpr std::int32_t kLargestMaximumBytes = 134'217'728;
inline constexpr std::int64_t kWorkingSetLimit = 268'435'456;
inline constexpr std::int64_t kArrayOverhead = 24;
inline constexpr std::size_t kReadChunk = 16'384;
inline constexpr std::size_t kCopyPiece = 65'536;

// The bytes read: a view of the source memory stream's own buffer when it
// was borrowed, else of the array the result owns.
class Result {
 public:
  Result() = default;
  static Result Borrowed(ByteSpan bytes) { return Result(bytes, {}); }
  static Result Owned(std::vector<std::uint8_t> bytes) {
    Result result({}, std::move(bytes));
    result.bytes_ = result.owned_;
    return result;
  }
  Result(Result&& other) noexcept = default;
  Result& operator=(Result&& other) noexcept = default;

  ByteSpan Bytes() const noexcept { return bytes_; }
  bool IsBorrowed() const noexcept { return !bytes_.empty() && owned_.empty(); }

 private:
  Result(ByteSpan bytes, std::vector<std::uint8_t> owned) : bytes_(bytes), owned_(std::move(owned)) {}
  ByteSpan bytes_;
  std::vector<std::uint8_t> owned_;  // moving a vector keeps its buffer, so bytes_ stays valid
};

// True with the bytes from the stream's position to its end. False, with
// nothing, for an empty rest, a rest longer than maximumBytes (a seekable
// stream is refused before any read), a stream that ends before its length,
// or a copy the working-set limit does not allow. A stream that cannot be
// read is an ArgumentError "The source stream must be readable." ("stream");
// a maximum outside 1 to 134,217,728 an ArgumentOutOfRangeError
// ("maximumBytes"). The stream is never closed; its position ends after what
// was read.
bool TryRead(Stream& stream, std::int32_t maximumBytes, const CancellationToken& token, Result& result);

// The working-set test of both roads: R + 24 + C + 24 within the limit, R not
// below C, neither negative (overflow counts as over the limit).
bool IsCopyWithinLimit(std::int64_t retained, std::int64_t copyLength) noexcept;

// Copies the first destination.size() bytes of source in 64 KiB pieces,
// testing the token before each.
void CopyWithCancellation(ByteSpan source, std::span<std::uint8_t> destination,
                          const CancellationToken& token);

}  // namespace OfficeBoundedStreamReader
}  // namespace marlune::core::images
