/*
 * Finds the orientation tag in a TIFF directory, which may be the picture itself or sit in an EXIF
 * block of a JPEG, and can set it to 1 in place. The readers narrow the bytes step by step down to
 * TryReadTiffOrientation. Readers and writer share ReadHeader, whose checks let them read entries
 * without further bounds tests. The readers first set the orientation to 1; their bool tells
 * whether a value was really found.
 */
#include "core/images/raster/OfficeImageOrientationNormalizer.h"

#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/JpegSegments.h"
#include "core/images/headers/TiffStructure.h"

namespace marlune::core::images::OfficeImageOrientationNormalizer {
namespace {

using namespace ImageByteReader;

constexpr std::string_view kExifPrefix("Exif\0\0", 6);

struct TiffHeader {
  bool LittleEndian = true;
  std::size_t Directory = 0;
  std::uint32_t Count = 0;
};

// Byte order, 42, a first directory within the view that fits whole.
std::optional<TiffHeader> ReadHeader(ByteSpan view) {
  if (view.size() < 8) return std::nullopt;
  TiffHeader header;
  if (HasAscii(view, 0, "II")) {
    header.LittleEndian = true;
  } else if (HasAscii(view, 0, "MM")) {
    header.LittleEndian = false;
  } else {
    return std::nullopt;
  }
  if (U16(view, 2, header.LittleEndian) != 42) return std::nullopt;
  const std::uint32_t directory = U32(view, 4, header.LittleEndian);
  // A directory inside the 8-byte header is refused, and the two count bytes must fit before they
  // are read.
  if (directory <= 7 || directory > view.size() - 2) return std::nullopt;
  header.Directory = directory;
  header.Count = U16(view, directory, header.LittleEndian);
  // Computed in 64 bits against the space left: 3 entries need 2 + 36 = 38 bytes. The loops over
  // entries depend on this test.
  if (2 + 12 * static_cast<std::uint64_t>(header.Count) > view.size() - directory) return std::nullopt;
  return header;
}

}  // namespace

bool TryRead(ByteSpan bytes, const CancellationToken& token, std::int32_t& orientation) {
  orientation = 1;
  token.ThrowIfCancellationRequested();
  if (bytes.size() <= 7) return false;
  // Bytes without the JPEG start marker are tried as TIFF, so other formats fail on the header and
  // give false.
  if (bytes[0] == 0xFF && bytes[1] == 0xD8) return TryReadJpeg(bytes, token, orientation);
  return TryReadTiffOrientation(bytes, token, orientation);
}

bool TryReadJpeg(ByteSpan bytes, const CancellationToken& token, std::int32_t& orientation) {
  orientation = 1;
  bool found = false;
  bool inScan = false;
  // Skips the start marker, which the caller has checked or vouches for.
  std::size_t position = 2;
  while (position < bytes.size()) {
    if ((position & 0xFFFF) == 0) token.ThrowIfCancellationRequested();
    if (bytes[position] != 0xFF) {
      // Bytes other than 0xFF are image data inside a scan, but between segments they mean a
      // broken stream.
      if (!inScan) return false;
      ++position;
      continue;
    }
    std::size_t fill = 0;
    const std::optional<std::uint8_t> marker = JpegSegments::ReadMarker(bytes, position, &fill);
    if (fill >= 4096) token.ThrowIfCancellationRequested();
    if (!marker) return false;
    if (inScan) {
      // Within a scan, FF 00 is a stuffed data byte and D0 to D7 are restart markers, so the scan
      // goes on. Another marker ends it and is handled as a segment below.
      if (*marker == 0x00 || (*marker >= 0xD0 && *marker <= 0xD7)) continue;
      inScan = false;
    }
    if (*marker == 0x00) return false;
    // These markers stand alone without a length field, so no segment may be read after them.
    if (*marker == 0x01 || (*marker >= 0xD0 && *marker <= 0xD7)) continue;
    if (*marker == 0xD9) return found;
    const auto segment = JpegSegments::ReadSegment(bytes, position, bytes.size());
    if (!segment) return false;
    std::int32_t value = 1;
    // A later EXIF segment with a valid orientation replaces an earlier one; APP1 segments without
    // one, such as XMP, change nothing. The value counts only if the function returns true, since
    // a break further on still gives false.
    if (*marker == 0xE1 &&
        TryReadExifOrientation(bytes, segment->PayloadOffset, segment->PayloadLength, value)) {
      orientation = value;
      found = true;
    }
    // The scan header is itself a segment, so image data starts only after its end.
    if (*marker == 0xDA) inScan = true;
    position = segment->End();
  }
  return found;
}

bool TryReadExifOrientation(ByteSpan bytes, std::size_t offset, std::size_t length,
                            std::int32_t& orientation) {
  orientation = 1;
  // 14 bytes are the least that can work: the 6-byte prefix and an 8-byte TIFF header.
  if (length <= 13 || offset > bytes.size() || length > bytes.size() - offset) return false;
  const ByteSpan block = bytes.subspan(offset, length);
  if (!HasAscii(block, 0, kExifPrefix)) return false;
  return TryReadTiffOrientation(block.subspan(6), {}, orientation);
}

bool TryReadExifOrientationPayload(ByteSpan bytes, std::int64_t offset, std::int64_t length,
                                   std::int32_t& orientation) {
  orientation = 1;
  if (offset < 0 || length < 0 || !Fits(bytes, offset, length)) return false;
  ByteSpan block = bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  // Unlike TryReadExifOrientation, this accepts a block that starts directly with the TIFF header.
  if (block.size() >= 6 && HasAscii(block, 0, kExifPrefix)) block = block.subspan(6);
  return TryReadTiffOrientation(block, {}, orientation);
}

bool TryReadTiffOrientation(ByteSpan view, const CancellationToken& token, std::int32_t& orientation) {
  orientation = 1;
  token.ThrowIfCancellationRequested();
  const std::optional<TiffHeader> header = ReadHeader(view);
  if (!header) return false;
  for (std::uint32_t i = 0; i < header->Count; ++i) {
    if (i % 256 == 0) token.ThrowIfCancellationRequested();
    const std::size_t entry = header->Directory + 2 + 12 * static_cast<std::size_t>(i);
    if (U16(view, static_cast<std::int64_t>(entry), header->LittleEndian) != 274) continue;
    const std::uint32_t type = U16(view, static_cast<std::int64_t>(entry + 2), header->LittleEndian);
    const std::uint32_t count = U32(view, static_cast<std::int64_t>(entry + 4), header->LittleEndian);
    // A single 16-bit value fills the first two bytes of the field in either byte order:
    // big-endian 00 06 00 00 reads as 6.
    const std::uint32_t value = U16(view, static_cast<std::int64_t>(entry + 8), header->LittleEndian);
    // The first orientation entry decides; an invalid one gives false and no later entry is tried.
    if (type != 3 || count != 1 || value < 1 || value > 8) return false;
    orientation = static_cast<std::int32_t>(value);
    return true;
  }
  return false;
}

bool TryNeutralizeExifOrientation(ByteSpan exif, std::vector<std::uint8_t>& rewritten) {
  // Works on a copy, so the input stays unchanged and rewritten receives either the complete block
  // or nothing.
  std::vector<std::uint8_t> copy(exif.begin(), exif.end());
  const std::size_t start = copy.size() > 5 && HasAscii(copy, 0, kExifPrefix) ? 6 : 0;
  bool found = false;
  if (TiffStructure::Accepts(ByteSpan(copy).subspan(start)) &&
      (TryWriteTiffOrientation(copy, start, copy.size() - start, found) || !found)) {
    rewritten = std::move(copy);
    return true;
  }
  rewritten.clear();
  return false;
}

bool TryWriteTiffOrientation(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t length,
                             bool& found) {
  // Together with the result, found separates three outcomes: rewritten, no entry (false, found
  // false), and an entry that was left alone (false, found true).
  found = false;
  if (length < 8 || offset > bytes.size() || length > bytes.size() - offset) return false;
  const std::span<std::uint8_t> view = bytes.subspan(offset, length);
  const std::optional<TiffHeader> header = ReadHeader(view);
  if (!header) return false;
  std::optional<std::size_t> orientationEntry;
  for (std::uint32_t i = 0; i < header->Count; ++i) {
    const std::size_t entry = header->Directory + 2 + 12 * static_cast<std::size_t>(i);
    if (U16(view, static_cast<std::int64_t>(entry), header->LittleEndian) != 274) continue;
    if (found) return false;  // a second orientation entry cannot be rewritten safely
    found = true;
    const std::uint32_t type = U16(view, static_cast<std::int64_t>(entry + 2), header->LittleEndian);
    const std::uint32_t count = U32(view, static_cast<std::int64_t>(entry + 4), header->LittleEndian);
    const std::uint32_t value = U16(view, static_cast<std::int64_t>(entry + 8), header->LittleEndian);
    if (type != 3 || count != 1 || value < 1 || value > 8) return false;
    orientationEntry = entry;
  }
  if (!orientationEntry) return false;
  // Nothing has been written up to this point, so each false return leaves the bytes as they were.
  // The two value bytes are changed only if TiffStructure reports them as exclusive to this entry.
  if (!TiffStructure::IsExclusiveToEntry(view, *orientationEntry, *orientationEntry + 8, 2)) return false;
  // Writes 1 as a 16-bit value in the block's own byte order: 01 00 for little-endian, 00 01 for
  // big-endian.
  view[*orientationEntry + 8] = header->LittleEndian ? 1 : 0;
  view[*orientationEntry + 9] = header->LittleEndian ? 0 : 1;
  return true;
}

}  // namespace marlune::core::images::OfficeImageOrientationNormalizer
