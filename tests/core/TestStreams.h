/*
 * Supplies byte patterns and two in-memory streams for tests of code that reads from or writes to
 * a core::Stream. The reading stream serves fixed bytes and can hand them out in small pieces or
 * misreport its length, while the writing one keeps what it gets. Both leave calls they do not
 * support to the base class and keep counters that a test inspects afterwards.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/io/Stream.h"

namespace marlune::coretest {

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Gives 3, 10, 17 and so on, modulo 256: index 37 gives 262, stored as 6. As 7 is odd, the pattern
// repeats only after 256 bytes, so misplaced data shows up.
inline std::vector<std::uint8_t> Sequence(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// A read-only stream over fixed bytes, seekable or forward-only, that records
// how far reads reached. Its Length can be made to lie, as for a file that
// grows or shrinks while it is read.
class TestStream : public core::Stream {
 public:
  TestStream(std::vector<std::uint8_t> bytes, bool seekable)
      : bytes_(std::move(bytes)), seekable_(seekable) {}

  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return seekable_; }

  std::int64_t Length() const override {
    if (!seekable_) return Stream::Length();
    return reportedLength_ >= 0 ? reportedLength_ : static_cast<std::int64_t>(bytes_.size());
  }
  std::int64_t Position() const override {
    if (!seekable_) return Stream::Position();
    return position_;
  }
  // A position past the end is accepted; the next Read then finds nothing available and returns 0.
  void Seek(std::int64_t position) override {
    if (!seekable_) Stream::Seek(position);
    position_ = position;
  }
  std::size_t Read(std::span<std::uint8_t> buffer) override {
    ++reads_;
    // Recorded before the request is cut down. With 10 bytes, position 8 and a buffer of 4, this
    // notes 12, while Read copies 2 and stops at 10.
    furthestRequested_ = std::max(furthestRequested_, position_ + static_cast<std::int64_t>(buffer.size()));
    // Uses the real size, not the reported length, and stays signed so that a position past the
    // end gives a negative number, not a huge one.
    const auto available = static_cast<std::int64_t>(bytes_.size()) - position_;
    const std::size_t count =
        available <= 0 ? 0 : std::min({buffer.size(), static_cast<std::size_t>(available), maxPerRead_});
    if (count > 0) std::memcpy(buffer.data(), bytes_.data() + position_, count);
    position_ += static_cast<std::int64_t>(count);
    return count;
  }

  // Changes only what Length says on a seekable stream; a negative value brings back the true
  // size.
  void ReportLength(std::int64_t length) { reportedLength_ = length; }
  void LimitEachReadTo(std::size_t count) { maxPerRead_ = count; }
  // The furthest byte position any read asked for.
  std::int64_t FurthestRequested() const { return furthestRequested_; }
  int Reads() const { return reads_; }

 private:
  std::vector<std::uint8_t> bytes_;
  bool seekable_;
  std::int64_t position_ = 0;
  std::int64_t reportedLength_ = -1;
  std::size_t maxPerRead_ = SIZE_MAX;
  std::int64_t furthestRequested_ = 0;
  int reads_ = 0;
};

// A forward-only destination that records what it is sent, and counts any
// call a forward-only stream must never receive.
class ForwardOnlySink : public core::Stream {
 public:
  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return false; }

  std::int64_t Length() const override {
    // Counted before the base class is called, so the call is on record even if that throws.
    ++forbiddenCalls_;
    return Stream::Length();
  }
  std::int64_t Position() const override {
    ++forbiddenCalls_;
    return Stream::Position();
  }
  void Seek(std::int64_t position) override {
    ++forbiddenCalls_;
    Stream::Seek(position);
  }
  void SetLength(std::int64_t length) override {
    ++forbiddenCalls_;
    Stream::SetLength(length);
  }
  void Write(std::span<const std::uint8_t> bytes) override {
    // One entry per call, so tests can check how the data was split as well as what it was.
    writeSizes.push_back(bytes.size());
    written.insert(written.end(), bytes.begin(), bytes.end());
  }
  void Flush() override { ++flushes; }

  int ForbiddenCalls() const { return forbiddenCalls_; }

  std::vector<std::uint8_t> written;
  std::vector<std::size_t> writeSizes;
  int flushes = 0;

 private:
  // Mutable because the const Length and Position count here too.
  mutable int forbiddenCalls_ = 0;
};

}  // namespace marlune::coretest
