/*
 * Walks a JPEG marker by marker, with three public functions choosing through Switches what the
 * walk demands. Walk keeps one position and a flag for being inside a scan, collects the ICC
 * chunks and the MPF index as they come by, and judges them at the end marker, when the whole
 * picture is known. For further pictures PassesMultiPictureTest calls Walk again with that feature
 * off, so the recursion is one level deep. The pixel budget is passed by reference and shared by
 * the pictures of a file.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "core/images/OfficeBoundedStreamReader.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/JpegCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/JpegSegments.h"
#include "core/images/headers/TiffStructure.h"
#include "core/images/metadata/IccProfileValidator.h"
#include "core/images/metadata/OfficeXmpPacketValidator.h"

// The walk that trusts a JPEG only when its whole marker structure is
// complete: well-formed segments, a frame and a scan with entropy data
// before the end marker, metadata held to strict rules on request, and the
// further pictures of a multi-picture file back to back after the first.
namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

// The lengths are given because a string_view made from a literal alone would end at the first
// zero byte. Payload offsets used in Walk, such as 6 and 29, rely on them.
constexpr std::string_view kExifSignature("Exif\0\0", 6);
constexpr std::string_view kXmpSignature("http://ns.adobe.com/xap/1.0/\0", 29);
constexpr std::string_view kIccSignature("ICC_PROFILE\0", 12);
constexpr std::string_view kMpfSignature("MPF\0", 4);
constexpr std::int64_t kPixelBudget = 50'000'000;
constexpr std::size_t kMaximumIccBytes = 134'217'728;

// What a walk of a picture to be passed through learns on the way.
struct FirstPicture {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  // Counts a stuffed pair FF 00 as one byte and leaves out restart markers.
  std::uint64_t EntropyBytes = 0;
};

// The callers fill this by position, so a new or moved field changes what their lists of true and
// false mean.
struct Switches {
  bool Decode;
  bool MultiPicture;
  bool ValidateMetadata;
  bool RestrictFrameTypes;
  // Stop at the first picture's end marker, whatever follows it (further
  // pictures and trailing bytes are not read), and note its frame there.
  FirstPicture* FirstOnly = nullptr;
};

struct Range {
  std::size_t Offset = 0;
  std::size_t Length = 0;
};

bool IsAcceptedFrameType(std::uint8_t marker) noexcept {
  return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC3 || marker == 0xC9 ||
         marker == 0xCA || marker == 0xCB;
}

// Joins the chunks in order of their numbers and has the whole profile validated. No table means
// no profile and passes; an empty slot means that a chunk the others announced did not come, and
// fails.
bool HasValidIccChunks(ByteSpan data, const std::optional<std::vector<std::optional<Range>>>& table,
                       const CancellationToken& token) {
  if (!table) return true;
  std::size_t total = 0;
  for (const std::optional<Range>& chunk : *table) {
    if (!chunk) return false;
    total += chunk->Length;
  }
  if (total > kMaximumIccBytes) return false;
  std::vector<std::uint8_t> profile(total);
  std::size_t at = 0;
  for (const std::optional<Range>& chunk : *table) {
    OfficeBoundedStreamReader::CopyWithCancellation(data.subspan(chunk->Offset, chunk->Length),
                                                    std::span(profile.data() + at, chunk->Length), token);
    at += chunk->Length;
  }
  return IsValidIccProfile(profile);
}

bool Walk(ByteSpan data, std::size_t start, std::size_t end, const Switches& switches, std::int64_t& budget,
          const CancellationToken& token);

struct MultiPictureEntry {
  std::size_t Position = 0;
  std::size_t Size = 0;
};

// The MP index of the first picture, and the pictures after it, each a
// complete JPEG of its own, back to back up to the end.
bool PassesMultiPictureTest(ByteSpan data, Range mpf, std::size_t firstEnd, std::size_t start,
                            std::size_t end, const Switches& switches, std::int64_t& budget,
                            const CancellationToken& token) {
  const ByteSpan index = data.subspan(mpf.Offset, mpf.Length);
  const bool little = !index.empty() && index[0] == 'I';
  const std::int64_t directory = U32(index, 4, little);
  const std::uint32_t count = U16(index, directory, little);
  bool version = false;
  std::optional<std::uint32_t> images;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> table;  // length, offset
  for (std::uint32_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    // Entries of 12 bytes follow a 2-byte count: with the directory at 8, the third one starts at
    // 8 + 2 + 24 = 34.
    const std::int64_t entry = directory + 2 + 12 * static_cast<std::int64_t>(i);
    const std::uint32_t tag = U16(index, entry, little);
    const std::uint32_t type = U16(index, entry + 2, little);
    const std::uint32_t values = U32(index, entry + 4, little);
    if (tag == 0xB000) {
      if (version || type != 7 || values != 4 ||
          !HasAscii(index, static_cast<std::size_t>(entry + 8), "0100"))
        return false;
      version = true;
    } else if (tag == 0xB001) {
      if (images || type != 4 || values != 1) return false;
      images = U32(index, entry + 8, little);
    } else if (tag == 0xB002) {
      if (table || type != 7) return false;
      table = std::pair(values, U32(index, entry + 8, little));
    }
  }
  if (!version || !images || *images == 0 || !table) return false;
  const auto [tableLength, tableOffset] = *table;
  // Two images need a table of 32 bytes. The product is taken in 64 bits, so a huge image count
  // cannot wrap to a fitting length, and an offset below 8 would point into the index's own
  // header.
  if (tableLength != 16ull * *images || tableOffset <= 7 || *images > index.size() / 16 ||
      tableOffset > index.size() || tableLength > index.size() - tableOffset)
    return false;
  const std::int64_t directoryEnd = directory + 2 + 12 * static_cast<std::int64_t>(count) + 4;
  if (tableOffset < directoryEnd && directory < static_cast<std::int64_t>(tableOffset) + tableLength)
    return false;

  std::vector<MultiPictureEntry> others;
  for (std::uint32_t i = 0; i < *images; ++i) {
    const std::int64_t at = tableOffset + 16 * static_cast<std::int64_t>(i);
    const std::uint32_t attributes = U32(index, at, little);
    const std::uint32_t size = U32(index, at + 4, little);
    const std::uint32_t offset = U32(index, at + 8, little);
    if ((attributes & 0x07000000u) != 0 || size < 12 || U16(index, at + 12, little) > *images ||
        U16(index, at + 14, little) > *images)
      return false;
    if (i == 0) {
      if (offset != 0 || size != firstEnd - start) return false;
      continue;
    }
    // Further pictures are located from the start of the index, behind its 4-byte signature, while
    // the first has the offset 0. Testing position against end first keeps end - position from
    // wrapping.
    const std::size_t position = mpf.Offset + offset;
    if (position < firstEnd || position > end || size > end - position) return false;
    others.push_back({position, size});
  }
  std::sort(others.begin(), others.end(),
            [](const MultiPictureEntry& a, const MultiPictureEntry& b) { return a.Position < b.Position; });
  Switches single = switches;
  single.MultiPicture = false;
  std::size_t expected = firstEnd;
  for (const MultiPictureEntry& picture : others) {
    // Neither a gap nor an overlap is allowed: if the first picture ends at 5000, the next by
    // position must start there, and the last must stop at end.
    if (picture.Position != expected) return false;
    if (!Walk(data, picture.Position, picture.Position + picture.Size, single, budget, token)) return false;
    expected = picture.Position + picture.Size;
  }
  return expected == end;
}

// Checks one picture in data[start, end) and charges its frame to budget if it is to be decoded.
// The range has to lie inside data with start not past end, as the length test subtracts unsigned
// values. Outside a scan the walk goes from segment to segment; inside one it goes byte by byte
// until a marker ends the scan.
bool Walk(ByteSpan data, std::size_t start, std::size_t end, const Switches& switches, std::int64_t& budget,
          const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (end - start < 12 || data[start] != 0xFF || data[start + 1] != 0xD8) return false;
  // Cut at end but not at start, so p stays a position in data and a marker cannot be read out of
  // the next picture.
  const ByteSpan bounded = data.first(end);
  bool inScan = false, entropySeen = false, frameSeen = false, scanSeen = false;
  bool jfifSeen = false, exifSeen = false, xmpSeen = false;
  std::optional<std::vector<std::optional<Range>>> iccTable;
  std::optional<Range> mpf;
  std::size_t p = start + 2;
  while (p < end) {
    if ((p & 0xFFFF) == 0) token.ThrowIfCancellationRequested();
    if (data[p] != 0xFF) {
      if (!inScan) return false;
      entropySeen = true;
      if (switches.FirstOnly) ++switches.FirstOnly->EntropyBytes;
      ++p;
      continue;
    }
    // Moves p past the marker, which the continue statements and the uses of p at the end marker
    // rely on.
    const std::optional<std::uint8_t> marker = JpegSegments::ReadMarker(bounded, p);
    if (!marker) return false;
    if (inScan) {
      if (*marker == 0x00) {
        entropySeen = true;
        if (switches.FirstOnly) ++switches.FirstOnly->EntropyBytes;
        continue;
      }
      // Restart markers carry no length and leave the scan open; any other marker closes it, and
      // then the scan must have held data.
      if (*marker >= 0xD0 && *marker <= 0xD7) continue;
      if (!entropySeen) return false;
      inScan = false;
    }
    if (*marker == 0x00 || (*marker >= 0xD0 && *marker <= 0xD8)) return false;
    if (*marker == 0x01) continue;
    if (*marker == 0xD9) {
      if (!frameSeen || !scanSeen) return false;
      if (switches.FirstOnly) return true;
      // The chunks can be judged only now, since a later segment may still fill a gap.
      if (switches.ValidateMetadata && !HasValidIccChunks(data, iccTable, token)) return false;
      if (switches.Decode && !JpegCodec::Decode(data.subspan(start, p - start), {}, token)) return false;
      if (mpf && switches.MultiPicture)
        return PassesMultiPictureTest(data, *mpf, p, start, end, switches, budget, token);
      // Without an index to explain them, bytes after the end marker fail the picture.
      return p == end;
    }
    const auto segment = JpegSegments::ReadSegment(data, p, end);
    if (!segment) return false;
    const ByteSpan payload = data.subspan(segment->PayloadOffset, segment->PayloadLength);
    if (JpegSegments::IsStartOfFrame(*marker)) {
      if (frameSeen) return false;
      if (switches.RestrictFrameTypes && (!IsAcceptedFrameType(*marker) || payload.empty() ||
                                          !JpegCodec::SupportsFrame(*marker, payload[0])))
        return false;
      if (!PassesJpegFrameHeaderTest(payload)) return false;
      if (switches.FirstOnly) {
        switches.FirstOnly->Height = U16BE(payload, 1);
        switches.FirstOnly->Width = U16BE(payload, 3);
      }
      if (switches.Decode) {
        // A first frame of 8000 x 6000 leaves 2,000,000 of the 50,000,000, so a second of 1920 x
        // 1080 with its 2,073,600 fails before it is decoded.
        budget -= std::int64_t{U16BE(payload, 1)} * U16BE(payload, 3);
        if (budget < 0) return false;
      }
      frameSeen = true;
    } else if (*marker == 0xE0 && HasAscii(payload, 0, std::string_view("JFIF\0", 5))) {
      if (switches.ValidateMetadata && (jfifSeen || frameSeen || !PassesJfifSegmentTest(payload)))
        return false;
      jfifSeen = true;
    } else if (*marker == 0xE1 && HasAscii(payload, 0, kExifSignature)) {
      if (switches.ValidateMetadata && (exifSeen || !TiffStructure::Accepts(payload.subspan(6), token)))
        return false;
      exifSeen = true;
    } else if (*marker == 0xE1 && HasAscii(payload, 0, kXmpSignature)) {
      if (switches.ValidateMetadata &&
          (xmpSeen || !OfficeXmpPacketValidator::TryValidate(payload, 29,
                                                             static_cast<std::int64_t>(payload.size()) - 29)))
        return false;
      xmpSeen = true;
    } else if (*marker == 0xE2 && HasAscii(payload, 0, kIccSignature)) {
      if (switches.ValidateMetadata) {
        // Byte 12 is the chunk number from 1 and byte 13 the chunk count: chunk 2 of 3 goes to
        // slot 1 of a table of 3. A differing count or a slot already filled fails.
        if (payload.size() < 15 || payload[12] == 0 || payload[13] == 0 || payload[13] < payload[12])
          return false;
        if (!iccTable) iccTable.emplace(payload[13]);
        if (iccTable->size() != payload[13] || (*iccTable)[payload[12] - 1]) return false;
        (*iccTable)[payload[12] - 1] = Range{segment->PayloadOffset + 14, payload.size() - 14};
      }
    } else if (*marker == 0xE2 && !switches.FirstOnly && HasAscii(payload, 0, kMpfSignature)) {
      // Tested even when metadata checks are off, because PassesMultiPictureTest later reads the
      // index as a TIFF structure.
      if (mpf || !TiffStructure::Accepts(payload.subspan(4), token)) return false;
      mpf = Range{segment->PayloadOffset + 4, payload.size() - 4};
    } else if (*marker == 0xDA) {
      // One count byte, 2 bytes per component and 3 closing bytes: 3 components make 10.
      if (!frameSeen || payload.size() < 6 || payload[0] == 0 ||
          payload.size() != 4 + 2 * static_cast<std::size_t>(payload[0]))
        return false;
      inScan = true;
      // Cleared for each scan, so data in an earlier scan does not count for an empty one.
      entropySeen = false;
      scanSeen = true;
    }
    p = segment->End();
  }
  return false;
}

}  // namespace

bool HasCompleteJpegContent(ByteSpan bytes, const CancellationToken& token) {
  std::int64_t budget = kPixelBudget;
  return Walk(bytes, 0, bytes.size(), {true, true, true, false}, budget, token);
}

// Decodes nothing, so the budget passed here is not charged.
bool HasCompleteJpegPayload(ByteSpan bytes, const CancellationToken& token, bool restrictFrameTypes,
                            bool validateMetadata) {
  std::int64_t budget = kPixelBudget;
  return Walk(bytes, 0, bytes.size(), {false, true, validateMetadata, restrictFrameTypes}, budget, token);
}

// Settles damage first, for the size and byte count in first are complete only after a successful
// walk.
JpegPassThrough CheckJpegPassThrough(ByteSpan bytes, const CancellationToken& token) {
  std::int64_t budget = kPixelBudget;
  FirstPicture first;
  if (!Walk(bytes, 0, bytes.size(), {false, false, false, false, &first}, budget, token))
    return JpegPassThrough::Damaged;
  if (first.Width * first.Height > kPixelBudget) return JpegPassThrough::OverPixelBudget;
  // Every Huffman-coded scan spends at least one bit on each 8 x 8 block of
  // a component it covers, and some scan covers the blocks of the largest
  // component, which has at least the frame's count of them. A frame of
  // height 0 takes its height from a later marker and is not measured.
  const std::uint64_t blocks =
      static_cast<std::uint64_t>((first.Width + 7) / 8) * static_cast<std::uint64_t>((first.Height + 7) / 8);
  // A frame of 4000 x 3000 has 500 x 375 = 187,500 blocks, so fewer than 23,437 bytes of entropy
  // data fail.
  if (first.EntropyBytes < blocks / 8) return JpegPassThrough::FrameBeyondData;
  return JpegPassThrough::Passable;
}

}  // namespace marlune::core::images::OfficeImageReader
