#pragma once

#include <cstdint>
#include <vector>

#include "core/io/Stream.h"

namespace marlune::word {

// A stream over the data of one part of a WordZipPackage. After Dispose()
// every member raises ObjectDisposedError naming "PartStream".
class WordZipPartStream final : public core::Stream {
 public:
  WordZipPartStream(std::vector<std::uint8_t>& data, bool& modified, bool writable, std::int64_t position);

  bool CanRead() const override { return !disposed_; }
  bool CanWrite() const override { return !disposed_ && writable_; }
  bool CanSeek() const override { return !disposed_; }
  std::int64_t Length() const override;
  std::int64_t Position() const override;
  void Seek(std::int64_t position) override;
  // origin 0 = begin, 1 = current, 2 = end.
  std::int64_t SeekFrom(std::int64_t offset, int origin);
  void SetLength(std::int64_t length) override;
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  void Flush() override;
  void Dispose() noexcept { disposed_ = true; }

 private:
  void ThrowIfDisposed() const;
  void ThrowIfReadOnly() const;
  std::vector<std::uint8_t>& data_;
  bool& modified_;
  bool writable_;
  std::int64_t position_;
  bool disposed_ = false;
};

}  // namespace marlune::word
