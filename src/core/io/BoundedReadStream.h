#pragma once

#include <cstdint>
#include <optional>

#include "core/io/Stream.h"

namespace marlune::core {

// A forward-only view of another stream under a byte budget. Each read asks
// the source for at most one byte more than the budget has left, so going
// over it is seen after at most one byte too many; that read raises the
// size-limit error. Bytes already taken (a prefix) count from the start.
class BoundedReadStream final : public Stream {
 public:
  BoundedReadStream(Stream& source, std::optional<std::int64_t> maxBytes, std::int64_t alreadyRead = 0);

  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return false; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;

  // Bytes counted so far, the prefix included.
  std::int64_t Total() const noexcept { return total_; }

 private:
  Stream& source_;
  std::optional<std::int64_t> maxBytes_;
  std::int64_t total_;
};

}  // namespace marlune::core
