/*
 * Reads copy from the viewed bytes at a position that Seek may place past the end, where reading
 * yields 0.
 */
#include "core/io/ByteViewStream.h"

#include <algorithm>
#include <cstring>

#include "core/Errors.h"

namespace marlune::core {

void ByteViewStream::Seek(std::int64_t position) {
  if (position < 0) throw ArgumentOutOfRangeError("position", "Position must not be negative.");
  position_ = position;
}

std::size_t ByteViewStream::Read(std::span<std::uint8_t> buffer) {
  const std::int64_t length = Length();
  if (position_ >= length) return 0;
  const auto count = static_cast<std::size_t>(
      std::min<std::int64_t>(length - position_, static_cast<std::int64_t>(buffer.size())));
  // An empty buffer may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(buffer.data(), bytes_.data() + position_, count);
  position_ += static_cast<std::int64_t>(count);
  return count;
}

}  // namespace marlune::core
