/*
 * Implements a seekable byte stream that works directly on a part's vector, which it borrows along
 * with the part's modified flag. Reads and writes share one position, which may lie beyond the
 * data; Write then grows the vector to reach it. A successful non-empty Write and a successful
 * SetLength both raise the flag, so the owner of the vector and flag must outlive the stream.
 */
#include "word/package/WordZipPartStream.h"

#include <algorithm>
#include <cstring>

#include "core/Errors.h"

namespace marlune::word {
namespace {

// Has the same value as WordZipPackage::kMaxPartLength. The limit is inclusive: a part of exactly
// this many bytes is accepted.
constexpr std::int64_t kMaxPartLength = 2'147'483'647;
const char* const kTooLarge = "A Word package part cannot exceed 2 GB.";

}  // namespace

WordZipPartStream::WordZipPartStream(std::vector<std::uint8_t>& data, bool& modified, bool writable,
                                     std::int64_t position)
    : data_(data), modified_(modified), writable_(writable), position_(position) {}

void WordZipPartStream::ThrowIfDisposed() const {
  if (disposed_)
    throw core::ObjectDisposedError("Cannot access a disposed object. Object name: 'PartStream'.");
}

void WordZipPartStream::ThrowIfReadOnly() const {
  if (!writable_) throw core::NotSupportedError("The package part stream is read-only.");
}

std::int64_t WordZipPartStream::Length() const {
  ThrowIfDisposed();
  return static_cast<std::int64_t>(data_.size());
}

std::int64_t WordZipPartStream::Position() const {
  ThrowIfDisposed();
  return position_;
}

// Only negative positions are refused. A position past the end is kept as it is and the data does
// not grow until something is written there.
void WordZipPartStream::Seek(std::int64_t position) {
  ThrowIfDisposed();
  if (position < 0) throw core::ArgumentOutOfRangeError("value", "Non-negative number required.");
  position_ = position;
}

// Adds the offset to the chosen base and returns the new position. With 10 bytes of data, offset
// -3 from origin 2 gives 7. Position changes only after all checks pass, so a failed seek leaves
// it where it was.
std::int64_t WordZipPartStream::SeekFrom(std::int64_t offset, int origin) {
  ThrowIfDisposed();
  std::int64_t base = 0;
  switch (origin) {
    case 0:
      break;
    case 1:
      base = position_;
      break;
    case 2:
      base = static_cast<std::int64_t>(data_.size());
      break;
    default:
      throw core::ArgumentOutOfRangeError("origin", "Unsupported seek origin.");
  }
  std::int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target))
    throw core::IoError("Cannot seek past the end of a package part.");
  if (target < 0) throw core::IoError("Cannot seek before the beginning of a package part.");
  position_ = target;
  return position_;
}

void WordZipPartStream::SetLength(std::int64_t length) {
  ThrowIfDisposed();
  ThrowIfReadOnly();
  if (length < 0) throw core::ArgumentOutOfRangeError("value", "Non-negative number required.");
  if (length > kMaxPartLength) throw core::IoError(kTooLarge);
  // Growing fills the new bytes with zeros and leaves the position alone. Shrinking pulls a
  // position beyond the new end back to it: position 10 becomes 4 when the length is set to 4.
  data_.resize(static_cast<std::size_t>(length));
  position_ = std::min(position_, length);
  modified_ = true;
}

std::size_t WordZipPartStream::Read(std::span<std::uint8_t> buffer) {
  ThrowIfDisposed();
  const auto length = static_cast<std::int64_t>(data_.size());
  // A position beyond the end must stop here, since the subtraction below would otherwise go
  // negative.
  if (position_ >= length || buffer.empty()) return 0;
  const auto count = static_cast<std::size_t>(
      std::min<std::int64_t>(length - position_, static_cast<std::int64_t>(buffer.size())));
  std::memcpy(buffer.data(), data_.data() + position_, count);
  position_ += static_cast<std::int64_t>(count);
  return count;
}

void WordZipPartStream::Write(std::span<const std::uint8_t> bytes) {
  ThrowIfDisposed();
  ThrowIfReadOnly();
  if (bytes.empty()) return;
  // The first test keeps the subtraction from going negative, and comparing against the remaining
  // room avoids overflowing position plus size.
  if (position_ > kMaxPartLength || static_cast<std::int64_t>(bytes.size()) > kMaxPartLength - position_) {
    throw core::IoError(kTooLarge);
  }
  const std::int64_t end = position_ + static_cast<std::int64_t>(bytes.size());
  // Resizing also zero-fills any gap left by a seek past the end. With 2 bytes of data and
  // position 5, writing 3 bytes gives size 8 with bytes 2 to 4 zero.
  if (end > static_cast<std::int64_t>(data_.size())) data_.resize(static_cast<std::size_t>(end));
  std::memcpy(data_.data() + position_, bytes.data(), bytes.size());
  position_ = end;
  modified_ = true;
}

void WordZipPartStream::Flush() {
  // Nothing is buffered here, because Write puts its bytes straight into the part's vector.
  ThrowIfDisposed();
}

}  // namespace marlune::word
