/*
 * Reads colour, resolution and orientation facts from an EXIF payload or a whole TIFF file into a
 * shared snapshot. Both entry points walk the first directory once and note where the colorimetry
 * entries lie and what the resolution tags say. They judge these only after the loop, since a
 * verdict needs several tags together. The colour-rendering flag is only ever raised here, never
 * cleared, so one tag that differs from sRGB settles it.
 */
#include <cmath>
#include <optional>

#include "core/images/headers/ImageByteReader.h"
#include "core/images/metadata/MetadataWalks.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"
#include "core/math/Rounding.h"

// The EXIF and TIFF directory walks. Offsets inside a structure are relative
// to its base (the byte-order mark); entries are 12 bytes.
namespace marlune::core::images::MetadataWalks {
namespace {

using namespace ImageByteReader;

constexpr std::uint32_t kTransferFunction = 301;
constexpr std::uint32_t kWhitePoint = 318;
constexpr std::uint32_t kPrimaryChromaticities = 319;

// Tags whose mere presence raises the colour-rendering flag. The two main walks pick out 301, 318
// and 319 beforehand to compare them with sRGB, so those three get here only from the EXIF
// sub-directory.
bool IsUnappliedTiffColorTag(std::uint32_t tag) noexcept {
  return tag == 301 || tag == 318 || tag == 319 || tag == 529 || tag == 532 || tag == 34675 || tag == 42240;
}

// One directory structure inside data: base, end and byte order.
struct Frame {
  ByteSpan Data;
  // Base and End are absolute positions in Data; only the offsets stored in the directory count
  // from Base.
  std::int64_t Base;
  std::int64_t End;
  bool Little;

  std::uint32_t U16At(std::int64_t at) const noexcept { return U16(Data, at, Little); }
  std::uint32_t U32At(std::int64_t at) const noexcept { return U32(Data, at, Little); }
  // Signed, so that a stored offset of 0x80000000 or more comes out negative and a single test
  // below zero rejects it.
  std::int32_t I32At(std::int64_t at) const noexcept {
    return static_cast<std::int32_t>(U32(Data, at, Little));
  }
};

// Where an entry's values lie and how many there are.
struct ValueRange {
  // Position is absolute in the frame's Data, and Count is in elements, not bytes.
  std::int64_t Position = 0;
  std::uint32_t Count = 0;
};

// Yields nothing if the type differs, the count is zero or the values leave the frame. Values of
// up to 4 bytes sit in the entry itself, larger ones behind an offset from Base. Two shorts take 4
// bytes and are read at entry + 8; three take 6 and go through the offset. The caller must pass
// the elementSize that belongs to the type.
std::optional<ValueRange> TryGetTiffValueRange(const Frame& f, std::int64_t entry, std::int64_t elementSize,
                                               std::uint32_t type) {
  if (f.Base < 0 || f.End < f.Base || f.End > static_cast<std::int64_t>(f.Data.size())) return std::nullopt;
  if (entry < f.Base || entry > f.End - 12 || f.U16At(entry + 2) != type) return std::nullopt;
  const std::uint32_t count = f.U32At(entry + 4);
  if (count == 0) return std::nullopt;
  // Widened before multiplying: in 32 bits a count of 0x20000000 times 8 would wrap to 0 and pass
  // for an inline value.
  const std::int64_t bytes = static_cast<std::int64_t>(count) * elementSize;
  if (bytes >= 0x80000000LL) return std::nullopt;
  std::int64_t position = entry + 8;
  if (bytes > 4) {
    const std::int32_t offset = f.I32At(entry + 8);
    if (offset < 0 || f.Base + offset > 0x7FFFFFFF) return std::nullopt;
    position = f.Base + offset;
  }
  if (position < f.Base || position > f.End || bytes > f.End - position) return std::nullopt;
  return ValueRange{position, count};
}

// The count must match exactly and each fraction may be off by at most 1e-6. For 0.3127,
// 3127/10000 passes, while 31271/100000 is off by 1e-5 and fails.
bool HasCanonicalTiffRationals(const Frame& f, std::int64_t entry, std::initializer_list<double> expected) {
  const auto range = TryGetTiffValueRange(f, entry, 8, 5);
  if (!range || range->Count != expected.size()) return false;
  std::int64_t at = range->Position;
  for (const double value : expected) {
    const std::uint32_t numerator = f.U32At(at);
    const std::uint32_t denominator = f.U32At(at + 4);
    if (denominator == 0 || std::abs(static_cast<double>(numerator) / denominator - value) > 1e-6)
      return false;
    at += 8;
  }
  return true;
}

// A single value speaks for all samples; otherwise the first three are checked, so a fourth
// channel may have another depth. A count of 2 is refused, as the third read would leave the
// range.
bool HasEightBitRgbSamples(const Frame& f, std::optional<std::int64_t> entry) {
  if (!entry) return false;
  const auto range = TryGetTiffValueRange(f, *entry, 2, 3);
  if (!range || range->Count == 2) return false;
  const std::uint32_t checked = range->Count == 1 ? 1 : 3;
  for (std::uint32_t i = 0; i < checked; ++i) {
    if (f.U16At(range->Position + 2 * i) != 8) return false;
  }
  return true;
}

// Reads one unsigned rational. A zero numerator or denominator gives nothing, so a returned value
// is finite and above zero and can be used as a resolution: 300/1 gives 300, 0/1 gives none.
std::optional<double> TryReadRational(const Frame& f, std::int64_t entry) {
  if (entry < 0 || entry > f.End - 12 || f.End > static_cast<std::int64_t>(f.Data.size()))
    return std::nullopt;
  if (f.U16At(entry + 2) != 5 || f.U32At(entry + 4) != 1) return std::nullopt;
  const std::int64_t position = f.Base + f.I32At(entry + 8);
  if (position < 0 || position > f.End - 8) return std::nullopt;
  const std::uint32_t denominator = f.U32At(position + 4);
  if (denominator == 0) return std::nullopt;
  const double value = static_cast<double>(f.U32At(position)) / denominator;
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

// A single short fills the first two bytes of the 4-byte value field in either byte order, hence
// the 16-bit read at entry + 8.
std::optional<std::uint32_t> TryReadInlineShort(const Frame& f, std::int64_t entry) {
  if (entry < 0 || entry > f.End - 12) return std::nullopt;
  if (f.U16At(entry + 2) != 3 || f.U32At(entry + 4) != 1) return std::nullopt;
  return f.U16At(entry + 8);
}

// What a directory walk remembers of the colorimetry and resolution tags.
struct ColorimetryEntries {
  // Positions of the entries, not their values. BitsPerSample is filled by the TIFF walk alone and
  // does not count as colorimetry, since a sample depth by itself says nothing about colour.
  std::optional<std::int64_t> TransferFunction, WhitePoint, Primaries, BitsPerSample;
  bool AnyColorimetry() const noexcept { return TransferFunction || WhitePoint || Primaries; }
};

// A second occurrence of a colorimetry tag sets the colour-rendering flag.
void RememberColorimetry(std::uint32_t tag, std::int64_t entry, ColorimetryEntries& seen,
                         OfficeImageMetadataSnapshot& snapshot) {
  // Any tag other than the first two lands in Primaries, so callers must pass only the three
  // colorimetry tags.
  std::optional<std::int64_t>* slot = tag == kTransferFunction ? &seen.TransferFunction
                                      : tag == kWhitePoint     ? &seen.WhitePoint
                                                               : &seen.Primaries;
  // The later entry replaces the earlier one, but the flag stays up even if the later one matches
  // sRGB.
  if (*slot) snapshot.HasColorRenderingMetadata = true;
  *slot = entry;
}

struct ResolutionTags {
  bool Seen = false;
  // TIFF's default unit, inches, applies as long as no unit tag turns up.
  std::uint32_t Unit = 2;
  std::optional<double> X, Y;
};

void ReadResolutionTag(const Frame& f, std::uint32_t tag, std::int64_t entry, ResolutionTags& resolution) {
  resolution.Seen = true;
  if (tag == 282) resolution.X = TryReadRational(f, entry);
  if (tag == 283) resolution.Y = TryReadRational(f, entry);
  // A unit tag that is present but unreadable becomes 1, no absolute unit, rather than the default
  // 2, so X and Y are not taken for dots per inch.
  if (tag == 296) resolution.Unit = TryReadInlineShort(f, entry).value_or(1);
}

// Converts to dots per inch: 100 per centimetre (unit 3) becomes 254. The resolution is marked
// even if X or Y is missing, but values are stored only when both were read.
void ApplyResolution(const ResolutionTags& resolution, bool overwrite,
                     OfficeImageMetadataSnapshot& snapshot) {
  const bool physical = resolution.Unit == 2 || resolution.Unit == 3;
  MarkResolution(snapshot, physical);
  if (physical && resolution.X && resolution.Y) {
    const double factor = resolution.Unit == 3 ? 2.54 : 1;
    SetPhysicalResolution(snapshot, overwrite, *resolution.X * factor, *resolution.Y * factor);
  }
}

// Whether the noted tags merely restate sRGB. All three must be present and match. In addition, a
// TIFF must hold 8-bit RGB samples, and an EXIF payload must have declared sRGB in its
// sub-directory.
bool IsCanonicalSrgbTiffColorimetry(const Frame& f, bool tiffMode, bool exifDeclaresSrgb,
                                    const ColorimetryEntries& seen, std::optional<std::uint32_t> photometric,
                                    std::optional<std::uint32_t> samplesPerPixel,
                                    const CancellationToken& token) {
  if (f.Base < 0 || f.End < f.Base || f.End > static_cast<std::int64_t>(f.Data.size())) return false;
  if (!seen.TransferFunction || !seen.WhitePoint || !seen.Primaries) return false;
  if (tiffMode) {
    // An absent photometric entry compares unequal to 2 and so fails as well.
    if (photometric != 2u || samplesPerPixel.value_or(0) < 3 || !HasEightBitRgbSamples(f, seen.BitsPerSample))
      return false;
  } else if (!exifDeclaresSrgb) {
    return false;
  }
  if (!HasCanonicalTiffRationals(f, *seen.WhitePoint, {0.3127, 0.329}) ||
      !HasCanonicalTiffRationals(f, *seen.Primaries, {0.64, 0.33, 0.3, 0.6, 0.15, 0.06}))
    return false;
  const auto table = TryGetTiffValueRange(f, *seen.TransferFunction, 2, 3);
  // 256 entries are one curve for all channels; 768 are three curves in a row, which i % 256
  // checks one after the other.
  if (!table || (table->Count != 256 && table->Count != 768)) return false;
  for (std::uint32_t i = 0; i < table->Count; ++i) {
    if (i % 64 == 0) token.ThrowIfCancellationRequested();
    const double v = (i % 256) / 255.0;
    // The sRGB decoding curve scaled to 16 bits, with one step of tolerance. For i = 10, v is
    // about 0.0392, the linear branch gives 198.9, rounded to 199, and so 198 to 200 pass.
    const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    const double expected = math::RoundHalfAwayFromZero(linear * 65535);
    if (std::abs(f.U16At(table->Position + 2 * i) - expected) > 1) return false;
  }
  return true;
}

// Whether the EXIF sub-directory the pointer entry names declares sRGB.
bool InspectExifSubIfdColorMetadata(const Frame& f, std::int64_t pointer,
                                    OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (pointer < 0 || pointer > f.End - 12 || f.U16At(pointer + 2) != 4 || f.U32At(pointer + 4) != 1)
    return false;
  // The unsigned 32-bit offset is added in 64 bits, so the sum cannot wrap to a position before
  // Base.
  const std::int64_t directory = f.Base + f.U32At(pointer + 8);
  if (directory > f.End - 2) return false;
  const std::uint32_t count = f.U16At(directory);
  if (count == 0) return false;
  bool srgb = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i % 256 == 0) token.ThrowIfCancellationRequested();
    const std::int64_t entry = directory + 2 + 12 * static_cast<std::int64_t>(i);
    if (entry < f.Base || entry > f.End - 12) {
      // A directory cut short loses its sRGB declaration: the result is false, and having seen one
      // raises the flag.
      if (srgb) snapshot.HasColorRenderingMetadata = true;
      return false;
    }
    const std::uint32_t tag = f.U16At(entry);
    if (IsUnappliedTiffColorTag(tag)) snapshot.HasColorRenderingMetadata = true;
    if (tag == 40961) {
      // Only a readable single short of 1 declares sRGB; an unreadable entry compares unequal and
      // raises the flag like any other value.
      if (TryReadInlineShort(f, entry) == 1u) {
        srgb = true;
      } else {
        snapshot.HasColorRenderingMetadata = true;
      }
    }
  }
  return srgb;
}

}  // namespace

// Sets one flag and leaves the other alone, so sources of both kinds leave both raised.
void MarkResolution(OfficeImageMetadataSnapshot& snapshot, bool physical) noexcept {
  snapshot.Add(OfficeImageMetadataKinds::Resolution);
  (physical ? snapshot.HasPhysicalResolution : snapshot.HasUnitlessResolution) = true;
}

// Both values are tested before either is stored. Without overwrite, an axis that already has a
// value keeps it: the EXIF walk passes false and so yields to a JFIF density stored earlier.
void SetPhysicalResolution(OfficeImageMetadataSnapshot& snapshot, bool overwrite, double horizontal,
                           double vertical) noexcept {
  if (!std::isfinite(horizontal) || !std::isfinite(vertical) || horizontal <= 0 || vertical <= 0) return;
  if (overwrite || !snapshot.HorizontalDpi) snapshot.HorizontalDpi = horizontal;
  if (overwrite || !snapshot.VerticalDpi) snapshot.VerticalDpi = vertical;
}

void InspectExifPayload(ByteSpan data, std::int64_t offset, std::int64_t length,
                        OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  // Added before any parsing, so a payload too damaged to walk still counts as EXIF.
  snapshot.Add(OfficeImageMetadataKinds::Exif);
  std::int32_t orientation = 1;
  if (OfficeImageOrientationNormalizer::TryReadExifOrientationPayload(data, offset, length, orientation)) {
    snapshot.Orientation = orientation;
    if (orientation != 1) snapshot.Add(OfficeImageMetadataKinds::Orientation);
  }
  if (offset < 0 || length < 0 || !Fits(data, offset, length)) return;
  const std::int64_t end = offset + length;
  std::int64_t base = offset;
  // Base has to land on the byte-order mark. With the prefix at offset 0 it becomes 6, and a first
  // directory offset of 8 then leads to position 14.
  if (length >= 6 && HasAscii(data, static_cast<std::size_t>(offset), std::string_view("Exif\0\0", 6)))
    base += 6;
  // Ten bytes hold the 8-byte header and the entry count, which keeps the reads below in range.
  if (end - base < 10) return;
  bool little = true;
  if (HasAscii(data, static_cast<std::size_t>(base), "II")) {
    little = true;
  } else if (HasAscii(data, static_cast<std::size_t>(base), "MM")) {
    little = false;
  } else {
    return;
  }
  const Frame f{data, base, end, little};
  const std::int32_t first = f.I32At(base + 4);
  if (first < 0 || first > end - base - 2) return;
  const std::int64_t directory = base + first;
  const std::uint32_t count = f.U16At(directory);
  ColorimetryEntries colorimetry;
  ResolutionTags resolution;
  bool exifDeclaresSrgb = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i % 256 == 0) token.ThrowIfCancellationRequested();
    const std::int64_t entry = directory + 2 + 12 * static_cast<std::int64_t>(i);
    if (entry > end - 12) {
      // In a directory cut short the colour tags are not compared; having seen one is enough to
      // raise the flag. The resolution tags read so far are not applied.
      if (colorimetry.AnyColorimetry()) snapshot.HasColorRenderingMetadata = true;
      return;
    }
    const std::uint32_t tag = f.U16At(entry);
    if (tag == kTransferFunction || tag == kWhitePoint || tag == kPrimaryChromaticities) {
      RememberColorimetry(tag, entry, colorimetry, snapshot);
    } else if (tag == 34665) {
      // The call stands on the left so that it runs for each pointer entry; the other way round,
      // an earlier sRGB result would skip it along with the flags it raises.
      exifDeclaresSrgb = InspectExifSubIfdColorMetadata(f, entry, snapshot, token) || exifDeclaresSrgb;
    } else if (IsUnappliedTiffColorTag(tag)) {
      snapshot.HasColorRenderingMetadata = true;
    } else if (tag == 282 || tag == 283 || tag == 296) {
      ReadResolutionTag(f, tag, entry, resolution);
    }
  }
  if (resolution.Seen) {
    snapshot.HasExifResolutionTags = true;
    ApplyResolution(resolution, false, snapshot);
  }
  // Tag 34665 sorts after the colour tags, so whether sRGB was declared is known only once the
  // loop is done.
  if (colorimetry.AnyColorimetry() && !IsCanonicalSrgbTiffColorimetry(f, false, exifDeclaresSrgb, colorimetry,
                                                                      std::nullopt, std::nullopt, token))
    snapshot.HasColorRenderingMetadata = true;
}

void InspectTiff(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (data.size() < 10) return;
  const std::int64_t length = static_cast<std::int64_t>(data.size());
  // The frame is the whole file, so stored offsets are absolute positions.
  const Frame f{data, 0, length, data[0] == 'I'};
  const std::int32_t first = f.I32At(4);
  if (first < 0 || first > length - 2) return;
  const std::uint32_t count = f.U16At(first);
  ColorimetryEntries colorimetry;
  ResolutionTags resolution;
  std::optional<std::uint32_t> photometric, samplesPerPixel;
  for (std::uint32_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    const std::int64_t entry = first + 2 + 12 * static_cast<std::int64_t>(i);
    if (entry > length - 12) return;
    const std::uint32_t tag = f.U16At(entry);
    switch (tag) {
      case 34665:
        snapshot.Add(OfficeImageMetadataKinds::Exif);
        // Called for the flags it raises; the comparison after the loop goes by photometric value,
        // sample count and depth instead.
        InspectExifSubIfdColorMetadata(f, entry, snapshot, token);
        break;
      case 700:
        snapshot.Add(OfficeImageMetadataKinds::Xmp);
        break;
      case 34675:
        snapshot.Add(OfficeImageMetadataKinds::Icc);
        snapshot.HasColorRenderingMetadata = true;
        break;
      case 270:
        snapshot.Add(OfficeImageMetadataKinds::Comments);
        break;
      case 258:
        colorimetry.BitsPerSample = entry;
        break;
      case 262:
      case 277: {
        const std::optional<std::uint32_t> value = TryReadInlineShort(f, entry);
        // An unreadable entry raises the flag and leaves the value empty, which also fails the
        // sRGB comparison.
        if (!value) snapshot.HasColorRenderingMetadata = true;
        (tag == 262 ? photometric : samplesPerPixel) = value;
        break;
      }
      case kTransferFunction:
      case kWhitePoint:
      case kPrimaryChromaticities:
        RememberColorimetry(tag, entry, colorimetry, snapshot);
        break;
      case 282:
      case 283:
      case 296:
        ReadResolutionTag(f, tag, entry, resolution);
        break;
      default:
        if (IsUnappliedTiffColorTag(tag)) snapshot.HasColorRenderingMetadata = true;
        break;
    }
  }
  // Overwrites, so the file's own tags replace values already in the snapshot.
  if (resolution.Seen) ApplyResolution(resolution, true, snapshot);
  snapshot.IsCmyk = photometric == 5u;
  if (colorimetry.AnyColorimetry() &&
      !IsCanonicalSrgbTiffColorimetry(f, true, false, colorimetry, photometric, samplesPerPixel, token))
    snapshot.HasColorRenderingMetadata = true;
}

}  // namespace marlune::core::images::MetadataWalks
