#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/Errors.h"
#include "core/package/OfficeArchiveSafety.h"
#include "core/package/ZipBytes.h"
#include "core/package/ZipEntryCoordinates.h"

namespace marlune::core::OfficeArchiveSafety {
namespace {

using ZipBytes::ReadExactlyAt;
using ZipBytes::ReadZipUInt16;
using ZipBytes::ReadZipUInt32;
using ZipBytes::ReadZipUInt64;

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;
constexpr std::int64_t kLocalHeaderSize = 30;
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// The descriptor after the data: CRC-32 and both sizes, with or without its
// signature in front; the form without is tried first.
void ValidateZipDataDescriptor(Stream& source, const ZipCentralDirectoryRecord& record,
                               std::int64_t dataStart, bool localHasZip64) {
  const std::int64_t descriptorStart = dataStart + record.CompressedSize;
  const std::int64_t left = record.CentralDirectoryPosition - descriptorStart;
  if (left < 12) throw InvalidDataError("ZIP data descriptor is missing or truncated.");
  std::array<std::uint8_t, 24> buffer{};
  const auto bytes = std::span(buffer).first(static_cast<std::size_t>(std::min<std::int64_t>(left, 24)));
  ReadExactlyAt(source, descriptorStart, bytes);

  const bool zip64Form = record.HasZip64Extra || localHasZip64;
  const auto compressed = static_cast<std::uint64_t>(record.CompressedSize);
  const auto uncompressed = static_cast<std::uint64_t>(record.UncompressedSize);
  const auto matchesAt = [&](std::size_t at) {
    if (zip64Form) {
      return at + 20 <= bytes.size() && ReadZipUInt32(bytes, at) == record.Crc32 &&
             ReadZipUInt64(bytes, at + 4) == compressed && ReadZipUInt64(bytes, at + 12) == uncompressed;
    }
    return compressed <= 0xFFFFFFFF && uncompressed <= 0xFFFFFFFF && at + 12 <= bytes.size() &&
           ReadZipUInt32(bytes, at) == record.Crc32 && ReadZipUInt32(bytes, at + 4) == compressed &&
           ReadZipUInt32(bytes, at + 8) == uncompressed;
  };
  if (matchesAt(0)) return;
  if (ReadZipUInt32(bytes, 0) == kDataDescriptorSignature && matchesAt(4)) return;
  throw InvalidDataError("ZIP data descriptor disagrees with its central record.");
}

void ValidateLocalIntegrity(Stream& source, const ZipCentralDirectoryRecord& record,
                            std::span<const std::uint8_t> header, std::int64_t extraPosition,
                            std::int64_t dataStart) {
  if (record.CompressionMethod == kStored && record.CompressedSize != record.UncompressedSize) {
    throw InvalidDataError("A stored ZIP member has inconsistent compressed and expanded sizes.");
  }
  std::vector<std::uint8_t> extra(ReadZipUInt16(header, 28));
  ReadExactlyAt(source, extraPosition, extra);
  std::optional<std::span<const std::uint8_t>> zip64;
  if (!TryFindZip64Extra(extra, zip64)) {
    throw InvalidDataError("ZIP local extra fields are malformed or repeat ZIP64 metadata.");
  }
  if ((record.Flags & kDataDescriptorFlag) != 0) {
    ValidateZipDataDescriptor(source, record, dataStart, zip64.has_value());
    return;
  }
  const auto local =
      TryResolveZip64Coordinates(extra, ReadZipUInt32(header, 18), ReadZipUInt32(header, 22), 0, 0);
  if (!local || ReadZipUInt32(header, 14) != record.Crc32 || local->CompressedSize != record.CompressedSize ||
      local->UncompressedSize != record.UncompressedSize) {
    throw InvalidDataError("ZIP local and central checksums or sizes disagree.");
  }
}

}  // namespace

bool HasSupportedZipFlags(std::uint16_t flags, std::uint16_t method) {
  if (method == kStored) return (flags & ~0x0808) == 0;
  if (method == kDeflated) return (flags & ~0x080E) == 0;
  return false;
}

std::int64_t ValidateEntryPayload(Stream& source, const ZipCentralDirectoryRecord& record) {
  if (!HasSupportedZipFlags(record.Flags, record.CompressionMethod)) {
    throw InvalidDataError("ZIP entry uses unsupported compression flags.");
  }
  const std::int64_t local = record.LocalHeaderPosition;
  const std::int64_t central = record.CentralDirectoryPosition;
  if (local < 0 || central < kLocalHeaderSize || local > central - kLocalHeaderSize ||
      source.Length() < central) {
    throw InvalidDataError("ZIP local header is outside its package bounds.");
  }
  std::array<std::uint8_t, kLocalHeaderSize> header{};
  ReadExactlyAt(source, local, header);
  if (ReadZipUInt32(header, 0) != kLocalHeaderSignature || ReadZipUInt16(header, 6) != record.Flags ||
      ReadZipUInt16(header, 8) != record.CompressionMethod) {
    throw InvalidDataError("ZIP local and central compression metadata disagree.");
  }
  const std::uint16_t nameLength = ReadZipUInt16(header, 26);
  const std::int64_t namePosition = local + kLocalHeaderSize;
  const std::int64_t extraPosition = namePosition + nameLength;
  const std::int64_t dataStart = extraPosition + ReadZipUInt16(header, 28);
  if (dataStart > central || record.CompressedSize < 0 || record.CompressedSize > central - dataStart ||
      nameLength != record.FileNameBytes.size()) {
    throw InvalidDataError("ZIP compressed payload or name is outside its package bounds.");
  }
  std::vector<std::uint8_t> name(nameLength);
  ReadExactlyAt(source, namePosition, name);
  // Compared as ranges: an entry may have an empty name, and memcmp must not see
  // the null data pointer of an empty vector.
  if (!std::equal(name.begin(), name.end(), record.FileNameBytes.begin(), record.FileNameBytes.end())) {
    throw InvalidDataError("ZIP local and central names disagree.");
  }
  ValidateLocalIntegrity(source, record, header, extraPosition, dataStart);
  return dataStart;
}

}  // namespace marlune::core::OfficeArchiveSafety
