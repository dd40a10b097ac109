#pragma once

#include <cstdint>
#include <string>

namespace marlune::core {

// One central-directory file header, sizes and offset after ZIP64 resolution.
// Positions are absolute stream positions.
struct ZipCentralDirectoryRecord {
  std::int64_t CompressedSize = 0;
  std::int64_t UncompressedSize = 0;
  std::int64_t LocalHeaderPosition = 0;
  // The first byte of the central directory; the same in every record of a scan.
  std::int64_t CentralDirectoryPosition = 0;
  // The name exactly as stored, not decoded.
  std::string FileNameBytes;
  std::uint32_t Crc32 = 0;
  std::uint16_t Flags = 0;
  std::uint16_t CompressionMethod = 0;
  std::uint16_t LastWriteTime = 0;  // MS-DOS time
  std::uint16_t LastWriteDate = 0;  // MS-DOS date
  // The central extra field holds a ZIP64 sub-record.
  bool HasZip64Extra = false;
};

}  // namespace marlune::core
