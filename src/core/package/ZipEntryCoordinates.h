#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace marlune::core {

// What the ZIP64 resolution of one file header yields; the offset is
// relative to the archive start.
struct ZipEntryCoordinates {
  std::int64_t CompressedSize = 0;
  std::int64_t UncompressedSize = 0;
  std::int64_t LocalHeaderOffset = 0;
  std::uint32_t DiskNumber = 0;
  bool HasZip64Extra = false;
};

// Splits an extra field into its sub-records. False when a sub-record header
// or its data runs past the field, or a second ZIP64 sub-record (id 0x0001)
// appears; otherwise zip64 is the ZIP64 sub-record's data, when there is one.
bool TryFindZip64Extra(std::span<const std::uint8_t> extra,
                       std::optional<std::span<const std::uint8_t>>& zip64);

// The header's values, each saturated one (0xFFFFFFFF, or 0xFFFF for the disk)
// read from the ZIP64 sub-record in the order uncompressed size, compressed
// size, local header offset, disk. None when the extra field is malformed, the
// sub-record or one of its values is missing, or a value is negative as a
// signed 64-bit number.
std::optional<ZipEntryCoordinates> TryResolveZip64Coordinates(std::span<const std::uint8_t> extra,
                                                              std::uint32_t compressedSize,
                                                              std::uint32_t uncompressedSize,
                                                              std::uint32_t localHeaderOffset,
                                                              std::uint16_t diskNumber);

}  // namespace marlune::core
