#pragma once

#include <cstdint>
#include <span>

#include "core/io/Stream.h"

// Little-endian fields of ZIP records, and exact reads of them from a stream.
namespace marlune::core::ZipBytes {

inline std::uint16_t ReadZipUInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t ReadZipUInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

inline std::uint64_t ReadZipUInt64(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint64_t>(ReadZipUInt32(bytes, offset)) |
         (static_cast<std::uint64_t>(ReadZipUInt32(bytes, offset + 4)) << 32);
}

// Seeks to the absolute position and reads until the buffer is full; a read
// that returns nothing raises InvalidDataError "The ZIP package ended before
// its declared metadata.".
void ReadExactlyAt(Stream& source, std::int64_t position, std::span<std::uint8_t> buffer);

}  // namespace marlune::core::ZipBytes
