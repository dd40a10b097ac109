/*
 * Reads and writes share one buffer, and bufferHoldsWrites_ tells which of the two it holds. The
 * file is addressed by explicit offsets, so Seek only sets position_, and data moves to or from
 * the file when the buffer cannot serve a request. Each change of role empties the buffer first:
 * Read passes pending writes on, and Write discards bytes read ahead.
 */
#include "core/io/FileStream.h"

#include <algorithm>
#include <cstring>

#include "core/Errors.h"
#include "core/io/CheckedArithmetic.h"
#include "core/io/SystemCalls.h"

namespace marlune::core {

FileStream::FileStream(platform::FileHandle handle, int bufferSize) : handle_(std::move(handle)) {
  if (bufferSize < 1) throw ArgumentOutOfRangeError("bufferSize", "Buffer size must be positive.");
  if (bufferSize > 1) buffer_.resize(static_cast<std::size_t>(bufferSize));
}

FileStream::~FileStream() {
  try {
    FlushWrites();
  } catch (...) {
    // A destructor cannot report; Flush does.
  }
}

std::int64_t FileStream::Length() const {
  const std::int64_t size = CallingTheSystem([&] { return handle_.Size(); });
  if (!bufferHoldsWrites_) return size;
  // Pending writes may reach past the file's end: a file of 100 bytes with 5 pending from offset
  // 98 reports 103.
  return std::max(size, bufferStart_ + static_cast<std::int64_t>(bufferUsed_));
}

void FileStream::Seek(std::int64_t position) {
  if (position < 0) throw ArgumentOutOfRangeError("position", "Position must not be negative.");
  position_ = position;
}

void FileStream::SetLength(std::int64_t length) {
  if (length < 0) throw ArgumentOutOfRangeError("length", "Length must not be negative.");
  // Both steps come before the cut: a later flush would put removed bytes back, and stale
  // read-ahead would still serve them.
  FlushWrites();
  DropReadAhead();
  CallingTheSystem([&] { handle_.Truncate(length); });
  position_ = std::min(position_, length);
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
  if (buffer.empty()) return 0;
  FlushWrites();
  const std::int64_t aheadEnd = bufferStart_ + static_cast<std::int64_t>(bufferUsed_);
  if (position_ < bufferStart_ || position_ >= aheadEnd) {
    if (buffer_.empty() || buffer.size() >= buffer_.size()) {
      const std::size_t count = CallingTheSystem([&] { return handle_.ReadAt(position_, buffer); });
      position_ += static_cast<std::int64_t>(count);
      return count;
    }
    bufferStart_ = position_;
    // Emptied first, so that a failing read leaves no old bytes passing for data at the new
    // offset.
    bufferUsed_ = 0;
    bufferUsed_ = CallingTheSystem([&] { return handle_.ReadAt(position_, buffer_); });
    if (bufferUsed_ == 0) return 0;
  }
  const auto offset = static_cast<std::size_t>(position_ - bufferStart_);
  const std::size_t count = std::min(buffer.size(), bufferUsed_ - offset);
  std::memcpy(buffer.data(), buffer_.data() + offset, count);
  position_ += static_cast<std::int64_t>(count);
  return count;
}

void FileStream::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  const std::int64_t end = CheckedAdd(position_, static_cast<std::int64_t>(bytes.size()));
  if (!bufferHoldsWrites_) DropReadAhead();
  const bool contiguous = bufferStart_ + static_cast<std::int64_t>(bufferUsed_) == position_;
  // A buffer of 10 with 6 pending cannot take 5 more, so the 6 go out and the 5 start a new run. A
  // write of the full buffer size or more also flushes whatever is pending, which keeps the direct
  // write below in order.
  if (bufferHoldsWrites_ && (!contiguous || bufferUsed_ + bytes.size() > buffer_.size())) FlushWrites();
  if (bytes.size() >= buffer_.size()) {
    CallingTheSystem([&] { handle_.WriteAt(position_, bytes); });
  } else {
    if (!bufferHoldsWrites_) {
      bufferStart_ = position_;
      bufferHoldsWrites_ = true;
    }
    std::memcpy(buffer_.data() + bufferUsed_, bytes.data(), bytes.size());
    bufferUsed_ += bytes.size();
  }
  position_ = end;
}

void FileStream::Flush() {
  FlushWrites();
}

void FileStream::FlushWrites() {
  if (!bufferHoldsWrites_) return;
  CallingTheSystem([&] { handle_.WriteAt(bufferStart_, std::span(buffer_).first(bufferUsed_)); });
  // Reached only when the write succeeded; after a failure the bytes stay pending.
  bufferUsed_ = 0;
  bufferHoldsWrites_ = false;
}

void FileStream::DropReadAhead() noexcept {
  if (!bufferHoldsWrites_) bufferUsed_ = 0;
}

}  // namespace marlune::core
