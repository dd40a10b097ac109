/*
 * Inspect fills a snapshot by reading the orientation from the bytes and then running the walk for
 * the given format. ReadIccProfile fetches only the colour profile: PNG and TIFF have their own
 * readers here, JPEG reuses its metadata walk, and JPEG XR takes the position from its container.
 * Bad arguments throw, while unusable picture data gives an empty result, with declared telling a
 * profile that could not be used from one that was not found.
 */
#include "core/images/metadata/OfficeImageMetadataScan.h"

#include "core/Errors.h"
#include "core/compression/ZlibInflater.h"
#include "core/images/OfficeBoundedStreamReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/JpegXrContainer.h"
#include "core/images/headers/PngChunks.h"
#include "core/images/metadata/MetadataWalks.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"

namespace marlune::core::images::OfficeImageMetadataInspector {
namespace {

using namespace ImageByteReader;

// The limit for Inspect, 128 MiB; ReadIccProfile passes the caller's smaller maximum to the same
// JPEG walk.
constexpr std::int64_t kMaximumJpegIccBytes = 134'217'728;
constexpr std::size_t kMaximumSourceBytes = 134'217'728;
constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

// The first iCCP chunk alone: a name of 1 to 79 bytes, its zero, the
// compression method 0 and a zlib stream inflating to at most maximumBytes.
std::optional<std::vector<std::uint8_t>> ReadPngIcc(ByteSpan data, std::int32_t maximumBytes,
                                                    const CancellationToken& token, bool& declared) {
  PngChunkCursor cursor(data);
  PngChunk chunk;
  while (cursor.Next(chunk)) {
    token.ThrowIfCancellationRequested();
    if (chunk.Type != "iCCP") continue;
    // Set before the checks, so a malformed or oversized profile is still reported as declared.
    declared = true;
    std::size_t name = 0;
    while (name < chunk.Length && name < 80 && chunk.Data[name] != 0) ++name;
    // The order matters: name < Length is settled before the subtraction, which is unsigned.
    // Passing also proves that the name ended on a zero byte. The last test asks for the method
    // byte and at least one byte of stream. For the name "sRGB", name is 4, the method is byte 5
    // and the stream starts at byte 6.
    if (name == 0 || name > 79 || name >= chunk.Length || chunk.Length - name - 1 < 2) return std::nullopt;
    if (chunk.Data[name + 1] != 0) return std::nullopt;
    const ByteSpan compressed = chunk.Data.subspan(name + 2);
    // Allows 64 KiB beyond the output limit for data that does not compress, and turns away larger
    // input before inflating. The sum is formed in size_t.
    if (compressed.size() > static_cast<std::size_t>(maximumBytes) + 65'536) return std::nullopt;
    return compression::InflateZlib(compressed, static_cast<std::uint64_t>(maximumBytes), token);
  }
  return std::nullopt;
}

// Tag 34675 of the first directory: BYTE or UNDEFINED values, inline up to
// four bytes, else at their offset.
std::optional<std::vector<std::uint8_t>> ReadTiffIcc(ByteSpan data, std::int32_t maximumBytes,
                                                     const CancellationToken& token, bool& declared) {
  // The explicit length 4 is needed because the signatures contain a zero byte, which would end a
  // plain literal early.
  const bool little = HasAscii(data, 0, std::string_view("II*\0", 4));
  if (data.size() <= 7 || (!little && !HasAscii(data, 0, std::string_view("MM\0*", 4)))) return std::nullopt;
  const std::int64_t length = static_cast<std::int64_t>(data.size());
  const std::int64_t directory = U32(data, 4, little);
  // The directory may not overlap the 8-byte header, and its two count bytes must fit.
  if (directory < 8 || directory > length - 2) return std::nullopt;
  const std::uint32_t count = U16(data, directory, little);
  for (std::uint32_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    const std::int64_t entry = directory + 2 + 12 * static_cast<std::int64_t>(i);
    // Checked for each entry, so a directory with a cut-off tail still yields a profile listed
    // before the cut.
    if (entry > length - 12) return std::nullopt;
    if (U16(data, entry, little) != 34675) continue;
    declared = true;
    const std::uint32_t type = U16(data, entry + 2, little);
    // A count of 2^31 or more becomes negative here and fails the values < 1 test; the offset
    // below is treated likewise. The first entry with the tag decides, and a bad one ends the
    // search.
    const auto values = static_cast<std::int32_t>(U32(data, entry + 4, little));
    if ((type != 1 && type != 7) || values < 1 || values > maximumBytes) return std::nullopt;
    // Up to four bytes sit in the entry's own value field, at its offset 8; for longer data that
    // field holds an offset from the start of the file.
    std::int64_t at = entry + 8;
    if (values > 4) {
      at = static_cast<std::int32_t>(U32(data, entry + 8, little));
      if (at < 0 || !Fits(data, at, values)) return std::nullopt;
    }
    std::vector<std::uint8_t> profile(static_cast<std::size_t>(values));
    OfficeBoundedStreamReader::CopyWithCancellation(data.subspan(static_cast<std::size_t>(at)), profile,
                                                    token);
    return profile;
  }
  return std::nullopt;
}

}  // namespace

OfficeImageMetadataSnapshot Inspect(ByteSpan data, OfficeImageFormat format,
                                    std::int64_t retainedManagedBytes, const CancellationToken& token) {
  if (retainedManagedBytes < 0) throw ArgumentOutOfRangeError("retainedManagedBytes", kOutOfRange);
  token.ThrowIfCancellationRequested();
  OfficeImageMetadataSnapshot snapshot;
  std::int32_t orientation = 1;
  // The orientation is detected from the bytes alone, whatever format says. An orientation of 1 is
  // stored but adds no kind, since it asks for no change.
  if (OfficeImageOrientationNormalizer::TryRead(data, token, orientation)) {
    snapshot.Orientation = orientation;
    if (orientation != 1) snapshot.Add(OfficeImageMetadataKinds::Orientation);
  }
  switch (format) {
    case OfficeImageFormat::Png:
      MetadataWalks::InspectPng(data, snapshot, token);
      break;
    case OfficeImageFormat::Jpeg:
      MetadataWalks::InspectJpeg(data, snapshot, retainedManagedBytes, token, kMaximumJpegIccBytes);
      break;
    case OfficeImageFormat::Gif:
      MetadataWalks::InspectGif(data, snapshot, token);
      break;
    case OfficeImageFormat::Bmp:
      MetadataWalks::InspectBmp(data, snapshot, token);
      break;
    case OfficeImageFormat::Tiff:
      MetadataWalks::InspectTiff(data, snapshot, token);
      break;
    case OfficeImageFormat::Webp:
      MetadataWalks::InspectWebp(data, snapshot, token);
      break;
    case OfficeImageFormat::JpegXr:
      MetadataWalks::InspectJpegXr(data, snapshot);
      break;
    default:
      break;
  }
  return snapshot;
}

std::optional<std::vector<std::uint8_t>> ReadIccProfile(ByteSpan data, OfficeImageFormat format,
                                                        std::int32_t maximumBytes,
                                                        const CancellationToken& token, bool& declared) {
  // Thrown before declared is written, so the caller's variable keeps its old value.
  if (maximumBytes < 1 || maximumBytes > kMaximumIccReadBytes)
    throw ArgumentOutOfRangeError("maximumBytes", kOutOfRange);
  token.ThrowIfCancellationRequested();
  declared = false;
  // A picture over 128 MiB is not searched, and declared stays false.
  if (data.size() > kMaximumSourceBytes) return std::nullopt;
  switch (format) {
    case OfficeImageFormat::Png:
      return ReadPngIcc(data, maximumBytes, token, declared);
    case OfficeImageFormat::Jpeg: {
      OfficeImageMetadataSnapshot snapshot;
      // A profile over maximumBytes leaves IccProfile empty while the Icc kind stays set, which is
      // how declared becomes true without a result.
      MetadataWalks::InspectJpeg(data, snapshot, 0, token, maximumBytes);
      declared = snapshot.Has(OfficeImageMetadataKinds::Icc);
      // A member of a local is not moved implicitly; without std::move the profile would be
      // copied.
      return std::move(snapshot.IccProfile);
    }
    case OfficeImageFormat::Tiff:
      return ReadTiffIcc(data, maximumBytes, token, declared);
    case OfficeImageFormat::JpegXr: {
      const std::optional<JpegXrContainer::Info> container = JpegXrContainer::Read(data);
      // An unreadable container leaves declared false.
      if (!container) return std::nullopt;
      declared = HasKind(container->Kinds, OfficeImageMetadataKinds::Icc);
      if (container->IccSize == 0 || container->IccSize > maximumBytes) return std::nullopt;
      std::vector<std::uint8_t> profile(static_cast<std::size_t>(container->IccSize));
      OfficeBoundedStreamReader::CopyWithCancellation(
          data.subspan(static_cast<std::size_t>(container->IccOffset)), profile, token);
      return profile;
    }
    // GIF and WebP end here with declared false, although Inspect can report Icc for them.
    default:
      return std::nullopt;
  }
}

}  // namespace marlune::core::images::OfficeImageMetadataInspector
