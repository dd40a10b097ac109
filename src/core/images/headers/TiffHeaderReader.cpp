/*
 * Reads the size and resolution of a classic TIFF or BigTIFF picture from its first directory,
 * without touching pixel data. ReadLayout settles byte order, variant and directory position and
 * proves that the whole entry table lies in the file, so ReadEntry can compute positions without
 * checking again. TryReadTiff passes the entries it wants to ReadScalar or ReadRational and
 * combines the results only after the loop, because unit and orientation change the meaning of the
 * other values.
 */
#include <optional>

#include "core/images/OfficeImageReader.h"
#include "core/images/headers/ImageByteReader.h"

namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

// One directory entry: tag, type, count and the offset of its value field.
struct TiffEntry {
  std::uint32_t Tag = 0;
  std::uint32_t Type = 0;
  std::uint64_t Count = 0;
  std::int64_t ValueOffset = 0;
};

struct TiffLayout {
  bool LittleEndian = true;
  bool Big = false;
  std::int64_t Directory = 0;
  std::uint64_t EntryCount = 0;
};

std::optional<TiffLayout> ReadLayout(ByteSpan bytes) {
  if (bytes.size() < 8) return std::nullopt;
  TiffLayout layout;
  if (HasAscii(bytes, 0, "II")) {
    layout.LittleEndian = true;
  } else if (HasAscii(bytes, 0, "MM")) {
    layout.LittleEndian = false;
  } else {
    return std::nullopt;
  }
  const std::int64_t length = static_cast<std::int64_t>(bytes.size());
  const std::uint32_t version = U16(bytes, 2, layout.LittleEndian);
  if (version == 42) {
    layout.Directory = U32(bytes, 4, layout.LittleEndian);
    // The directory must start after the eight-byte header and leave room for its own two-byte
    // count.
    if (layout.Directory <= 7 || layout.Directory > length - 2) return std::nullopt;
    layout.EntryCount = U16(bytes, layout.Directory, layout.LittleEndian);
    // Two count bytes, twelve per entry and a four-byte next link must fit: 10 entries need 126
    // bytes. ReadEntry relies on this.
    if (2 + 12 * static_cast<std::int64_t>(layout.EntryCount) + 4 > length - layout.Directory)
      return std::nullopt;
    return layout;
  }
  if (version != 43 || length < 16) return std::nullopt;
  if (U16(bytes, 4, layout.LittleEndian) != 8 || U16(bytes, 6, layout.LittleEndian) != 0) return std::nullopt;
  const std::uint64_t directory = U64(bytes, 8, layout.LittleEndian);
  // The unsigned comparisons come first so that the cast cannot turn a huge offset negative. Even
  // an empty directory takes 16 bytes, eight for the count and eight for the next link.
  if (directory < 16 || directory >= 0x80000000ULL || static_cast<std::int64_t>(directory) > length - 16)
    return std::nullopt;
  layout.Big = true;
  layout.Directory = static_cast<std::int64_t>(directory);
  layout.EntryCount = U64(bytes, layout.Directory, layout.LittleEndian);
  // Bounding the count first keeps the product from overflowing 64 bits.
  if (layout.EntryCount >= 0x80000000ULL ||
      8 + 20 * static_cast<std::int64_t>(layout.EntryCount) + 8 > length - layout.Directory)
    return std::nullopt;
  return layout;
}

// The index must be below EntryCount. In a classic file with its directory at 8, entry 1 starts at
// 8 + 2 + 12 = 22 and its value field at 30.
TiffEntry ReadEntry(ByteSpan bytes, const TiffLayout& layout, std::uint64_t index) {
  TiffEntry entry;
  if (layout.Big) {
    const std::int64_t at = layout.Directory + 8 + 20 * static_cast<std::int64_t>(index);
    entry = {U16(bytes, at, layout.LittleEndian), U16(bytes, at + 2, layout.LittleEndian),
             U64(bytes, at + 4, layout.LittleEndian), at + 12};
  } else {
    const std::int64_t at = layout.Directory + 2 + 12 * static_cast<std::int64_t>(index);
    entry = {U16(bytes, at, layout.LittleEndian), U16(bytes, at + 2, layout.LittleEndian),
             U32(bytes, at + 4, layout.LittleEndian), at + 8};
  }
  return entry;
}

// A single SHORT, LONG or (BigTIFF) LONG8 that fits a non-negative 32-bit
// integer; 0 otherwise.
std::uint32_t ReadScalar(ByteSpan bytes, const TiffLayout& layout, const TiffEntry& entry) {
  if (entry.Count != 1) return 0;
  // A SHORT fills only the first two bytes of the field; in an MM file a four-byte read would
  // shift the value up by 16 bits.
  if (entry.Type == 3) return U16(bytes, entry.ValueOffset, layout.LittleEndian);
  std::uint64_t value = 0;
  if (entry.Type == 4) {
    value = U32(bytes, entry.ValueOffset, layout.LittleEndian);
  } else if (entry.Type == 16 && layout.Big) {
    value = U64(bytes, entry.ValueOffset, layout.LittleEndian);
  }
  return value <= 0x7FFFFFFF ? static_cast<std::uint32_t>(value) : 0;
}

std::optional<double> ReadRational(ByteSpan bytes, const TiffLayout& layout, const TiffEntry& entry) {
  if (entry.Type != 5 || entry.Count != 1) return std::nullopt;
  std::int64_t at = entry.ValueOffset;
  // A rational takes eight bytes. BigTIFF's value field holds it in place, while the four-byte
  // classic field holds an offset to it, which has to be checked against the file.
  if (!layout.Big) {
    at = U32(bytes, entry.ValueOffset, layout.LittleEndian);
    if (!Fits(bytes, at, 8)) return std::nullopt;
  }
  const std::uint32_t numerator = U32(bytes, at, layout.LittleEndian);
  const std::uint32_t denominator = U32(bytes, at + 4, layout.LittleEndian);
  if (denominator == 0) return std::nullopt;
  return static_cast<double>(numerator) / denominator;
}

}  // namespace

bool TryReadTiff(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  const std::optional<TiffLayout> layout = ReadLayout(bytes);
  if (!layout) return false;
  // Orientation 1 and unit 2 (inch) are the values TIFF assumes when the tags are absent. When a
  // tag is repeated, its last entry wins.
  std::uint32_t width = 0, height = 0, orientation = 1, unit = 2;
  std::optional<double> xResolution, yResolution;
  int photometricEntries = 0;
  std::optional<std::int32_t> photometric;
  for (std::uint64_t i = 0; i < layout->EntryCount; ++i) {
    if (i % 256 == 0) token.ThrowIfCancellationRequested();
    const TiffEntry entry = ReadEntry(bytes, *layout, i);
    switch (entry.Tag) {
      case 256:
        width = ReadScalar(bytes, *layout, entry);
        break;
      case 257:
        height = ReadScalar(bytes, *layout, entry);
        break;
      case 274:
        orientation = ReadScalar(bytes, *layout, entry);
        break;
      case 282:
        xResolution = ReadRational(bytes, *layout, entry);
        break;
      case 283:
        yResolution = ReadRational(bytes, *layout, entry);
        break;
      case 296:
        unit = ReadScalar(bytes, *layout, entry);
        break;
      case 262:
        ++photometricEntries;
        photometric = entry.Type == 3 && entry.Count == 1
                          ? std::optional<std::int32_t>(U16(bytes, entry.ValueOffset, layout->LittleEndian))
                          : std::nullopt;
        break;
      default:
        break;
    }
  }
  double horizontal = 96;
  double vertical = 96;
  // Unit 3 counts pixels per centimetre, so 100 becomes 254 per inch. With another unit, 0 from a
  // malformed entry included, both resolutions stay at 96.
  const double factor = unit == 2 ? 1 : 2.54;
  if (unit == 2 || unit == 3) {
    if (xResolution) horizontal = *xResolution * factor;
    if (yResolution) vertical = *yResolution * factor;
  }
  // Orientations 5 to 8 show the picture turned by a quarter: 4000 x 3000 stored is reported as
  // 3000 x 4000, with the resolutions exchanged too.
  const bool transposed = orientation >= 5 && orientation <= 8;
  if (transposed) {
    std::swap(width, height);
    std::swap(horizontal, vertical);
  }
  if (width == 0 || height == 0) return false;
  info = OfficeImageInfo(OfficeImageFormat::Tiff, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height), horizontal, vertical);
  // A repeated tag is ambiguous and is not recorded; a single malformed entry is passed on as an
  // empty value.
  if (photometricEntries == 1) info.SetTiffPhotometricInterpretation(photometric);
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
