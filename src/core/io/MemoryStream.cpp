/*
 * One vector holds the contents, and its size is the stream's length. Seek never grows it; Write
 * and SetLength do, and they and the constructor enforce the same upper limit. A read or write
 * moves the position by the bytes handled.
 */
#include "core/io/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/Errors.h"

namespace marlune::core {
namespace {

constexpr std::int64_t kMaxLength = std::numeric_limits<std::int32_t>::max();

}  // namespace

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (static_cast<std::uint64_t>(bytes_.size()) > static_cast<std::uint64_t>(kMaxLength)) {
    throw IoError("Stream was too long.");
  }
}

std::int64_t MemoryStream::Length() const {
  return static_cast<std::int64_t>(bytes_.size());
}

void MemoryStream::Seek(std::int64_t position) {
  if (position < 0) throw ArgumentOutOfRangeError("position", "Position must not be negative.");
  position_ = position;
}

void MemoryStream::SetLength(std::int64_t length) {
  if (length < 0 || length > kMaxLength) {
    throw ArgumentOutOfRangeError("length", "Length must lie between 0 and 2,147,483,647.");
  }
  bytes_.resize(static_cast<std::size_t>(length));
  position_ = std::min(position_, length);
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
  const std::int64_t length = Length();
  if (position_ >= length) return 0;
  const auto count = static_cast<std::size_t>(
      std::min<std::int64_t>(length - position_, static_cast<std::int64_t>(buffer.size())));
  std::memcpy(buffer.data(), bytes_.data() + position_, count);
  position_ += static_cast<std::int64_t>(count);
  return count;
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  // Comparing with the room left avoids a sum that could overflow for a far position. At
  // 2,147,483,640 there is room for 7 bytes.
  if (position_ > kMaxLength || static_cast<std::int64_t>(bytes.size()) > kMaxLength - position_) {
    throw IoError("Stream was too long.");
  }
  const std::int64_t end = position_ + static_cast<std::int64_t>(bytes.size());
  // Writing 1 byte at position 5 of a 2-byte stream resizes it to 6 and leaves zeros at 2 to 4;
  // overwriting inside the contents never shrinks them.
  if (end > Length()) bytes_.resize(static_cast<std::size_t>(end));
  std::memcpy(bytes_.data() + position_, bytes.data(), bytes.size());
  position_ = end;
}

}  // namespace marlune::core
