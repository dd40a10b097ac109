#pragma once

#include <cstdint>
#include <span>

#include "core/io/Stream.h"

namespace marlune::core {

// A read-only, seekable stream over bytes someone else owns, for readers
// that walk an archive already held in memory without copying it. The bytes
// must outlive the stream.
class ByteViewStream final : public Stream {
 public:
  explicit ByteViewStream(std::span<const std::uint8_t> bytes) noexcept : bytes_(bytes) {}

  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return true; }

  std::int64_t Length() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t position) override;
  std::size_t Read(std::span<std::uint8_t> buffer) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace marlune::core
