#pragma once

#include <cstdint>
#include <vector>

#include "core/io/Stream.h"

namespace marlune::core {

// A readable, writable, seekable stream over bytes it owns, growing as it is
// written. Writing past the end fills the gap with zeros. It holds at most
// 2,147,483,647 bytes, the most one byte array of the library holds.
class MemoryStream final : public Stream {
 public:
  MemoryStream() = default;
  // Starts at position 0 over the given bytes.
  explicit MemoryStream(std::vector<std::uint8_t> bytes);

  bool CanRead() const override { return true; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return true; }

  std::int64_t Length() const override;
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t position) override;
  // Cuts or zero-extends; a position beyond the new length moves to it.
  void SetLength(std::int64_t length) override;
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;

  const std::vector<std::uint8_t>& Bytes() const noexcept { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace marlune::core
