#pragma once

#include <cstdint>
#include <string_view>

#include "core/images/ImageBytes.h"

namespace marlune::core::images {

// One chunk of a PNG file: a 4-byte big-endian length, a 4-byte type, the
// data and a 4-byte CRC.
struct PngChunk {
  std::size_t Offset = 0;  // of the length field
  std::uint32_t Length = 0;
  std::string_view Type;
  ByteSpan Data;
  std::size_t End() const noexcept { return Offset + 12 + Length; }
};

// The chunk walk that every PNG reader shares: from offset 8 while 12 bytes
// remain. Next gives the following chunk, or false at the end; a negative
// length or a chunk that would end past the data stops the walk and sets
// Malformed. Each reader keeps its own rules about which chunk ends it.
class PngChunkCursor {
 public:
  explicit PngChunkCursor(ByteSpan data) noexcept : data_(data) {}
  bool Next(PngChunk& chunk) noexcept;
  bool Malformed() const noexcept { return malformed_; }

 private:
  ByteSpan data_;
  std::size_t position_ = 8;
  bool malformed_ = false;
};

inline constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

inline bool HasPngSignature(ByteSpan data) noexcept {
  if (data.size() < 8) return false;
  for (int i = 0; i < 8; ++i) {
    if (data[i] != kPngSignature[i]) return false;
  }
  return true;
}

}  // namespace marlune::core::images
