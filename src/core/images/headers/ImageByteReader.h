/*
 * Reads integers of 8 to 64 bits from a byte span at a signed offset, in either byte order. The
 * readers test their full width with Fits, directly or through the reader they build on. A result
 * of 0 may be a stored value or a missing one, so a caller that has to tell them apart checks the
 * length itself. Values are put together byte by byte, so neither the alignment of the data nor
 * the byte order of the machine matters.
 */
#pragma once

#include <cstdint>

#include "core/images/ImageBytes.h"

namespace marlune::core::images {

// The guarded byte readers every picture walk uses: a value that would
// reach past the end of the data (or start before it) reads as 0, so a short
// file fails a later test instead of reading out of bounds.
namespace ImageByteReader {

// Subtracts instead of adding offset and size, so a huge offset or size cannot overflow: at offset
// 10 of 12 bytes, 2 are left, and a size of 4 fails.
inline bool Fits(ByteSpan data, std::int64_t offset, std::int64_t size) noexcept {
  return offset >= 0 && size >= 0 && offset <= static_cast<std::int64_t>(data.size()) &&
         static_cast<std::int64_t>(data.size()) - offset >= size;
}

inline std::uint32_t Byte(ByteSpan data, std::int64_t offset) noexcept {
  return Fits(data, offset, 1) ? data[static_cast<std::size_t>(offset)] : 0;
}

inline std::uint16_t U16LE(ByteSpan data, std::int64_t offset) noexcept {
  if (!Fits(data, offset, 2)) return 0;
  const auto* p = data.data() + offset;
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t U24LE(ByteSpan data, std::int64_t offset) noexcept {
  if (!Fits(data, offset, 3)) return 0;
  const auto* p = data.data() + offset;
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}
// The bytes are widened to unsigned before the shift; as int, a top byte of 0x80 or more would be
// shifted into the sign bit.
inline std::uint32_t U32LE(ByteSpan data, std::int64_t offset) noexcept {
  if (!Fits(data, offset, 4)) return 0;
  const auto* p = data.data() + offset;
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
// Tests all 8 bytes first, so a value cut short gives 0 and not its lower half alone.
inline std::uint64_t U64LE(ByteSpan data, std::int64_t offset) noexcept {
  if (!Fits(data, offset, 8)) return 0;
  return std::uint64_t{U32LE(data, offset)} | std::uint64_t{U32LE(data, offset + 4)} << 32;
}
inline std::int16_t I16LE(ByteSpan data, std::int64_t offset) noexcept {
  return static_cast<std::int16_t>(U16LE(data, offset));
}
inline std::int32_t I32LE(ByteSpan data, std::int64_t offset) noexcept {
  return static_cast<std::int32_t>(U32LE(data, offset));
}

inline std::uint16_t U16BE(ByteSpan data, std::int64_t offset) noexcept {
  if (!Fits(data, offset, 2)) return 0;
  const auto* p = data.data() + offset;
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t U32BE(ByteSpan data, std::int64_t offset) noexcept {
  if (!Fits(data, offset, 4)) return 0;
  const auto* p = data.data() + offset;
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
         std::uint32_t{p[3]};
}
inline std::uint64_t U64BE(ByteSpan data, std::int64_t offset) noexcept {
  if (!Fits(data, offset, 8)) return 0;
  return std::uint64_t{U32BE(data, offset)} << 32 | std::uint64_t{U32BE(data, offset + 4)};
}
inline std::int32_t I32BE(ByteSpan data, std::int64_t offset) noexcept {
  return static_cast<std::int32_t>(U32BE(data, offset));
}

// Byte order chosen by a flag, as TIFF structures declare it.
inline std::uint16_t U16(ByteSpan data, std::int64_t offset, bool littleEndian) noexcept {
  return littleEndian ? U16LE(data, offset) : U16BE(data, offset);
}
inline std::uint32_t U32(ByteSpan data, std::int64_t offset, bool littleEndian) noexcept {
  return littleEndian ? U32LE(data, offset) : U32BE(data, offset);
}
inline std::uint64_t U64(ByteSpan data, std::int64_t offset, bool littleEndian) noexcept {
  return littleEndian ? U64LE(data, offset) : U64BE(data, offset);
}

}  // namespace ImageByteReader
}  // namespace marlune::core::images
