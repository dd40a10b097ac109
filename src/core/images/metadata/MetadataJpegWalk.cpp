/*
 * Walks the marker segments of a JPEG and gathers their metadata in the snapshot. EXIF and XMP
 * payloads are copied as they turn up, and EXIF goes straight on to the payload walk. ICC chunks
 * are only noted by position and joined after the walk, once their numbering is complete. A
 * malformed marker or segment ends the walk, but what was found before it is kept.
 */
#include <optional>
#include <vector>

#include "core/images/OfficeBoundedStreamReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/JpegSegments.h"
#include "core/images/metadata/MetadataWalks.h"

namespace marlune::core::images::MetadataWalks {
namespace {

using namespace ImageByteReader;

// The explicit lengths keep the zero bytes in the signatures; a plain literal would end at the
// first one.
constexpr std::string_view kExifSignature("Exif\0\0", 6);
constexpr std::string_view kXmpSignature("http://ns.adobe.com/xap/1.0/\0", 29);
constexpr std::string_view kExtendedXmpSignature("http://ns.adobe.com/xmp/extension/\0", 35);
constexpr std::string_view kIccSignature("ICC_PROFILE\0", 12);
// A flat charge per buffer and per ICC chunk in the size estimate, not a length found in the file.
constexpr std::int64_t kOverhead = 24;

struct IccChunk {
  std::size_t Offset = 0;
  std::size_t Length = 0;
};

// The APP2 chunks of one ICC profile by sequence number; any breach of the
// numbering makes the whole profile unusable.
struct IccChunks {
  // Created by the first well-numbered chunk, whose count fixes its size; an empty slot is a chunk
  // not seen yet.
  std::optional<std::vector<std::optional<IccChunk>>> Table;
  bool Invalid = false;

  void Add(ByteSpan payload, std::size_t payloadOffset) {
    // Sequence and count follow the 12-byte signature and start at 1, so chunk 3 of 2 is a breach.
    if (payload.size() < 14 || payload[12] == 0 || payload[13] == 0 || payload[12] > payload[13]) {
      Invalid = true;
      return;
    }
    const std::size_t sequence = payload[12];
    const std::size_t count = payload[13];
    if (!Table) Table.emplace(count);
    // The size test comes first: with equal counts, sequence - 1 is sure to lie inside the table.
    if (Table->size() != count || (*Table)[sequence - 1]) {
      Invalid = true;
      return;
    }
    (*Table)[sequence - 1] = IccChunk{payloadOffset + 14, payload.size() - 14};
  }
};

std::size_t CopiedLength(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? bytes->size() : 0;
}

// Caps input, profile, estimate and two overheads at 256 MiB together: 200 + 50 + 10 MiB is
// refused. A sum that overflows is refused too, instead of wrapping to a small number.
bool IsJpegIccAssemblyWithinLimit(std::int64_t dataLength, std::int64_t iccTotal, std::int64_t estimate) {
  if (dataLength < 0 || iccTotal < 0 || estimate < 0) return false;
  std::int64_t sum = 0;
  if (__builtin_add_overflow(dataLength, kOverhead, &sum) || __builtin_add_overflow(sum, iccTotal, &sum) ||
      __builtin_add_overflow(sum, kOverhead, &sum) || __builtin_add_overflow(sum, estimate, &sum))
    return false;
  return sum <= 268'435'456;
}

std::vector<std::uint8_t> CopyPayload(ByteSpan data, std::size_t offset, std::size_t length,
                                      const CancellationToken& token) {
  std::vector<std::uint8_t> copy(length);
  OfficeBoundedStreamReader::CopyWithCancellation(data.subspan(offset, length), copy, token);
  return copy;
}

void AssembleIccProfile(ByteSpan data, const IccChunks& chunks, OfficeImageMetadataSnapshot& snapshot,
                        std::int64_t retained, const CancellationToken& token, std::int64_t iccLimit) {
  if (chunks.Invalid || !chunks.Table) return;
  std::int64_t total = 0;
  for (const std::optional<IccChunk>& chunk : *chunks.Table) {
    token.ThrowIfCancellationRequested();
    // One gap in the sequence leaves the profile unset.
    if (!chunk) return;
    total += static_cast<std::int64_t>(chunk->Length);
    if (total > iccLimit) return;
  }
  std::int64_t estimate = retained;
  const std::int64_t count = static_cast<std::int64_t>(chunks.Table->size());
  if (snapshot.ExifPayload)
    estimate += static_cast<std::int64_t>(CopiedLength(snapshot.ExifPayload)) + kOverhead;
  if (snapshot.XmpPacket) estimate += static_cast<std::int64_t>(CopiedLength(snapshot.XmpPacket)) + kOverhead;
  // Adds 24 for the table and 24 per chunk, so three chunks cost 96.
  if (__builtin_add_overflow(estimate, kOverhead + kOverhead * count, &estimate)) return;
  if (!IsJpegIccAssemblyWithinLimit(static_cast<std::int64_t>(data.size()), total, estimate)) return;
  std::vector<std::uint8_t> profile(static_cast<std::size_t>(total));
  std::size_t at = 0;
  // Table order is sequence order, so chunks stored out of order in the file are still joined
  // correctly.
  for (const std::optional<IccChunk>& chunk : *chunks.Table) {
    OfficeBoundedStreamReader::CopyWithCancellation(data.subspan(chunk->Offset, chunk->Length),
                                                    std::span(profile.data() + at, chunk->Length), token);
    at += chunk->Length;
  }
  snapshot.IccProfile = std::move(profile);
}

}  // namespace

void InspectJpeg(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, std::int64_t retainedManagedBytes,
                 const CancellationToken& token, std::int64_t iccLimit) {
  IccChunks icc;
  bool inScan = false;
  std::size_t p = 2;
  std::optional<std::size_t> lastCheck;
  // A marker takes two bytes. The size is tested first because size() - 1 would wrap on empty
  // data.
  while (data.size() > 0 && p < data.size() - 1) {
    if (!lastCheck || p - *lastCheck >= 65'536) {
      token.ThrowIfCancellationRequested();
      lastCheck = p;
    }
    // Within a scan these are compressed data to step over; elsewhere a segment must start here.
    if (data[p] != 0xFF) {
      if (!inScan) break;
      ++p;
      continue;
    }
    // The continue paths below rely on this call moving p past the marker.
    const std::optional<std::uint8_t> marker = JpegSegments::ReadMarker(data, p);
    if (!marker) break;
    if (inScan) {
      // A stuffed zero or a restart marker belongs to the scan. Any other marker ends it, so
      // segments between the scans of a progressive file are read too.
      if (*marker == 0x00 || (*marker >= 0xD0 && *marker <= 0xD7)) continue;
      inScan = false;
    }
    if (*marker == 0xD9) break;
    // These markers stand alone; reading a segment here would take the bytes that follow for a
    // length.
    if ((*marker >= 0xD0 && *marker <= 0xD7) || *marker == 0x01) continue;
    const auto segment = JpegSegments::ReadSegment(data, p, data.size());
    if (!segment) break;
    const ByteSpan payload = data.subspan(segment->PayloadOffset, segment->PayloadLength);
    const std::size_t n = payload.size();
    // Six bytes plus three per component: three components need exactly 15, four need 18.
    if (JpegSegments::IsStartOfFrame(*marker) && n >= 6 &&
        n == 6 + 3 * static_cast<std::size_t>(payload[5])) {
      snapshot.JpegSamplePrecision = payload[0];
      snapshot.JpegFrameMarker = *marker;
      if (payload[5] == 4) snapshot.IsCmyk = true;
    } else if (*marker == 0xE0 && HasAscii(payload, 0, std::string_view("JFIF\0", 5))) {
      // Unit 1 is per inch, 2 per centimetre; twelve bytes reach the end of both densities.
      const bool physical = n >= 12 && (payload[7] == 1 || payload[7] == 2);
      MarkResolution(snapshot, physical);
      if (physical) {
        const double factor = payload[7] == 2 ? 2.54 : 1;
        SetPhysicalResolution(snapshot, true, U16BE(payload, 8) * factor, U16BE(payload, 10) * factor);
      }
    } else if (*marker == 0xE1 && HasAscii(payload, 0, kExifSignature)) {
      // The last EXIF payload is the one kept, and the repeat is flagged.
      if (snapshot.ExifPayload) snapshot.HasDuplicateExif = true;
      snapshot.ExifPayload = CopyPayload(data, segment->PayloadOffset, n, token);
      InspectExifPayload(*snapshot.ExifPayload, 0, static_cast<std::int64_t>(n), snapshot, token);
    } else if (*marker == 0xE1 && HasAscii(payload, 0, kXmpSignature)) {
      if (snapshot.XmpPacket) snapshot.HasDuplicateXmp = true;
      snapshot.XmpPacket = CopyPayload(data, segment->PayloadOffset, n, token);
      snapshot.Add(OfficeImageMetadataKinds::Xmp);
    } else if (*marker == 0xE1 && HasAscii(payload, 0, kExtendedXmpSignature)) {
      snapshot.HasExtendedXmp = true;
      snapshot.Add(OfficeImageMetadataKinds::Xmp);
    } else if (*marker == 0xE2 && HasAscii(payload, 0, kIccSignature)) {
      snapshot.Add(OfficeImageMetadataKinds::Icc);
      // Raised even if the chunks never make a usable profile.
      snapshot.HasColorRenderingMetadata = true;
      icc.Add(payload, segment->PayloadOffset);
    } else if (*marker == 0xFE) {
      snapshot.Add(OfficeImageMetadataKinds::Comments);
    }
    // Set only after the scan header has been read as a normal segment; compressed data begins at
    // its end.
    if (*marker == 0xDA) inScan = true;
    p = segment->End();
  }
  AssembleIccProfile(data, icc, snapshot, retainedManagedBytes, token, iccLimit);
}

}  // namespace marlune::core::images::MetadataWalks
