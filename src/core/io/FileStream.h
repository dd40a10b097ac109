#pragma once

#include <cstdint>
#include <vector>

#include "core/io/Stream.h"
#include "platform/FileHandle.h"

namespace marlune::core {

// A readable, writable, seekable stream over an open file. With a buffer size
// above 1 it keeps one buffer of that size, holding either bytes read ahead or
// writes not yet passed to the file; a size of 1 passes every call through.
class FileStream final : public Stream {
 public:
  FileStream(platform::FileHandle handle, int bufferSize);
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  // Passes pending writes on; a failure there is lost, so call Flush first
  // when it matters.
  ~FileStream() override;

  bool CanRead() const override { return true; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return true; }

  std::int64_t Length() const override;
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t position) override;
  void SetLength(std::int64_t length) override;
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  void Flush() override;

 private:
  void FlushWrites();
  void DropReadAhead() noexcept;

  platform::FileHandle handle_;
  std::vector<std::uint8_t> buffer_;
  std::int64_t position_ = 0;
  std::int64_t bufferStart_ = 0;  // file offset of buffer_[0]
  std::size_t bufferUsed_ = 0;    // bytes read ahead, or pending writes
  bool bufferHoldsWrites_ = false;
};

}  // namespace marlune::core
