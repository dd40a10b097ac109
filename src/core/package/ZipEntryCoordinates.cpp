/*
 * Finds the ZIP64 sub-record in a file header's extra field and uses it to replace the header
 * values that are saturated. TryFindZip64Extra walks the whole field and rejects bad framing, then
 * TryResolveZip64Coordinates lets Zip64Values hand out the values one after another, since the
 * sub-record carries no labels for them.
 */
#include "core/package/ZipEntryCoordinates.h"

#include "core/package/ZipBytes.h"

namespace marlune::core {
namespace {

constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint32_t kSaturated32 = 0xFFFFFFFF;
constexpr std::uint16_t kSaturated16 = 0xFFFF;

// Takes the next value of `size` bytes from the sub-record's data, or fails.
class Zip64Values {
 public:
  explicit Zip64Values(std::span<const std::uint8_t> data) : data_(data) {}

  bool TakeSigned64(std::int64_t& value) {
    if (data_.size() - offset_ < 8) return false;
    const std::uint64_t raw = ZipBytes::ReadZipUInt64(data_, offset_);
    offset_ += 8;
    if (raw > static_cast<std::uint64_t>(INT64_MAX)) return false;
    value = static_cast<std::int64_t>(raw);
    return true;
  }

  bool TakeDisk(std::uint32_t& value) {
    if (data_.size() - offset_ < 4) return false;
    value = ZipBytes::ReadZipUInt32(data_, offset_);
    offset_ += 4;
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t offset_ = 0;
};

}  // namespace

bool TryFindZip64Extra(std::span<const std::uint8_t> extra,
                       std::optional<std::span<const std::uint8_t>>& zip64) {
  zip64.reset();
  std::size_t offset = 0;
  while (offset < extra.size()) {
    if (extra.size() - offset < 4) return false;
    const std::uint16_t id = ZipBytes::ReadZipUInt16(extra, offset);
    const std::uint16_t size = ZipBytes::ReadZipUInt16(extra, offset + 2);
    // The test above makes sure of the four header bytes, so this subtraction cannot wrap; a size
    // equal to the bytes left is allowed.
    if (size > extra.size() - offset - 4) return false;
    if (id == kZip64ExtraId) {
      if (zip64) return false;
      // A view into extra, not a copy, so the bytes must outlive it. A sub-record of size 0 still
      // counts as found.
      zip64 = extra.subspan(offset + 4, size);
    }
    offset += 4 + size;
  }
  return true;
}

std::optional<ZipEntryCoordinates> TryResolveZip64Coordinates(std::span<const std::uint8_t> extra,
                                                              std::uint32_t compressedSize,
                                                              std::uint32_t uncompressedSize,
                                                              std::uint32_t localHeaderOffset,
                                                              std::uint16_t diskNumber) {
  std::optional<std::span<const std::uint8_t>> zip64;
  if (!TryFindZip64Extra(extra, zip64)) return std::nullopt;
  ZipEntryCoordinates coordinates{compressedSize, uncompressedSize, localHeaderOffset, diskNumber,
                                  zip64.has_value()};
  const bool saturated = compressedSize == kSaturated32 || uncompressedSize == kSaturated32 ||
                         localHeaderOffset == kSaturated32 || diskNumber == kSaturated16;
  // With nothing saturated a ZIP64 sub-record is not read, though HasZip64Extra still reports it.
  if (!saturated) return coordinates;
  if (!zip64) return std::nullopt;
  Zip64Values values(*zip64);
  // Values are taken only for saturated fields, so the order of these tests fixes the positions:
  // with just the local header offset saturated, its value comes from bytes 0 to 7.
  if (uncompressedSize == kSaturated32 && !values.TakeSigned64(coordinates.UncompressedSize))
    return std::nullopt;
  if (compressedSize == kSaturated32 && !values.TakeSigned64(coordinates.CompressedSize)) return std::nullopt;
  if (localHeaderOffset == kSaturated32 && !values.TakeSigned64(coordinates.LocalHeaderOffset))
    return std::nullopt;
  if (diskNumber == kSaturated16 && !values.TakeDisk(coordinates.DiskNumber)) return std::nullopt;
  return coordinates;
}

}  // namespace marlune::core
