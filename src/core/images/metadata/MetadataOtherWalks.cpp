/*
 * PNG, WebP and GIF are walked block by block, BMP is read at fixed header offsets, and JPEG XR is
 * translated from a parsed container. The findings go into a snapshot owned by the caller, which
 * may already hold an orientation, so kinds are added to it and not reset. When a WebP or GIF
 * length runs past the data, the walk returns and what was found before it stays. Cancellation is
 * the one way these walks themselves stop by throwing.
 */
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/JpegXrContainer.h"
#include "core/images/headers/PngChunks.h"
#include "core/images/metadata/MetadataWalks.h"

// The chunk and block walks of PNG, WebP, GIF and BMP, and the JPEG XR
// container's directory.
namespace marlune::core::images::MetadataWalks {
namespace {

using namespace ImageByteReader;

// The keyword at the start of a PNG text chunk, ended by a zero byte.
bool HasExactPngTextKeyword(const PngChunk& chunk, std::string_view keyword) {
  // The strict less-than leaves room for the terminator: the 17 characters of the XMP keyword need
  // a chunk of at least 18 bytes, with byte 17 zero. A longer keyword that merely starts the same
  // fails on that byte.
  return keyword.size() < chunk.Length && HasAscii(chunk.Data, 0, keyword) && chunk.Data[keyword.size()] == 0;
}

// Compares consecutive big-endian words from the start of data. The caller checks the length
// first: eight values need 32 bytes.
bool HasValues(ByteSpan data, std::initializer_list<std::uint32_t> values) {
  std::int64_t at = 0;
  for (const std::uint32_t value : values) {
    if (U32BE(data, at) != value) return false;
    at += 4;
  }
  return true;
}

// Follows length-prefixed sub-blocks to the zero-length block; false when
// they run past the end.
bool SkipGifSubBlocks(ByteSpan data, std::size_t& p, const CancellationToken& token) {
  for (std::size_t blocks = 0;; ++blocks) {
    if (blocks % 256 == 0) token.ThrowIfCancellationRequested();
    if (p >= data.size()) return false;
    const std::size_t length = data[p++];
    if (length == 0) return true;
    // Compared against what is left, so the sum p + length is not formed before it is known to
    // fit. With the bytes 03 a b c 00, p ends just past the 00.
    if (length > data.size() - p) return false;
    p += length;
  }
}

}  // namespace

void InspectPng(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token) {
  // The colour chunks are only collected here and judged after the loop, because the verdict
  // depends on their combination and not on their order in the file.
  bool gamma = false, gammaSrgb = false, chromaticities = false, chromaticitiesSrgb = false;
  bool srgb = false, cicpSrgb = false;
  PngChunkCursor cursor(data);
  PngChunk chunk;
  while (cursor.Next(chunk)) {
    token.ThrowIfCancellationRequested();
    const std::string_view type = chunk.Type;
    if (type == "acTL") {
      snapshot.IsAnimatedPng = true;
    } else if (type == "eXIf") {
      // Chunk data starts 8 bytes into the chunk, after its length and type. The offset is
      // relative to the whole picture, which is passed along with it.
      InspectExifPayload(data, static_cast<std::int64_t>(chunk.Offset + 8), chunk.Length, snapshot, token);
    } else if (type == "iCCP") {
      snapshot.Add(OfficeImageMetadataKinds::Icc);
      snapshot.HasColorRenderingMetadata = true;
    } else if (type == "gAMA") {
      gamma = true;
      // gAMA stores gamma times 100000, so 45455 is 1/2.2. A chunk of another length still counts
      // as gamma, but not as the sRGB one.
      gammaSrgb = chunk.Length == 4 && U32BE(chunk.Data, 0) == 45455;
    } else if (type == "cHRM") {
      chromaticities = true;
      chromaticitiesSrgb = chunk.Length == 32 &&
                           HasValues(chunk.Data, {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000});
    } else if (type == "sRGB") {
      srgb = true;
    } else if (type == "cICP") {
      const bool declaresSrgb = chunk.Length == 4 && chunk.Data[0] == 1 && chunk.Data[1] == 13 &&
                                chunk.Data[2] == 0 && chunk.Data[3] == 1;
      // A cICP chunk that declares sRGB is only remembered, as it can overrule gAMA and cHRM
      // below. Other cICP content counts as colour metadata at once.
      if (declaresSrgb) {
        cicpSrgb = true;
      } else {
        snapshot.HasColorRenderingMetadata = true;
      }
    } else if (type == "pHYs") {
      const bool physical = chunk.Length == 9 && chunk.Data[8] == 1;
      MarkResolution(snapshot, physical);
      // Unit 1 means pixels per metre: 3780 / 39.37 gives about 96 dpi. Overwrite is set, so these
      // values replace a resolution taken from an earlier chunk.
      if (physical)
        SetPhysicalResolution(snapshot, true, U32BE(chunk.Data, 0) / kMetresPerInchDivisor,
                              U32BE(chunk.Data, 4) / kMetresPerInchDivisor);
    } else if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
      snapshot.Add(HasExactPngTextKeyword(chunk, "XML:com.adobe.xmp") ? OfficeImageMetadataKinds::Xmp
                                                                      : OfficeImageMetadataKinds::Comments);
    }
  }
  // Copied before the gamma and chromaticity verdict is folded in, so that gAMA or cHRM alone
  // leaves the explicit flag unset. Moving this below that step would erase the difference.
  snapshot.HasExplicitColorRenderingMetadata = snapshot.HasColorRenderingMetadata;
  // Without an sRGB chunk, gAMA or cHRM counts even with sRGB values. With one, only a deviating
  // value counts: gAMA 45455 gives false, gAMA 100000 gives true.
  snapshot.HasNonSrgbGammaOrChromaticities =
      (gamma || chromaticities) &&
      (!srgb || (gamma && !gammaSrgb) || (chromaticities && !chromaticitiesSrgb));
  if (!cicpSrgb && snapshot.HasNonSrgbGammaOrChromaticities) snapshot.HasColorRenderingMetadata = true;
}

void InspectWebp(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token) {
  std::size_t p = 12;
  // The first test guards the unsigned subtraction: the padding byte of an odd last chunk can put
  // p one past the end.
  while (data.size() >= p && data.size() - p >= 8) {
    token.ThrowIfCancellationRequested();
    // Read as signed, so a size of 2 GiB or more turns negative and ends the walk.
    const std::int32_t size = I32LE(data, static_cast<std::int64_t>(p + 4));
    if (size < 0 || static_cast<std::size_t>(size) > data.size() - p - 8) return;
    if (HasAscii(data, p, "EXIF")) {
      InspectExifPayload(data, static_cast<std::int64_t>(p + 8), size, snapshot, token);
    } else if (HasAscii(data, p, "XMP ")) {
      snapshot.Add(OfficeImageMetadataKinds::Xmp);
    } else if (HasAscii(data, p, "ICCP")) {
      snapshot.Add(OfficeImageMetadataKinds::Icc);
      snapshot.HasColorRenderingMetadata = true;
    }
    // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    p += 8 + static_cast<std::size_t>(size) + static_cast<std::size_t>(size % 2);
  }
}

void InspectGif(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (data.size() < 14) return;
  std::size_t p = 13;
  // The low three bits give the colour table size: 0 means 2 entries or 6 bytes, 7 means 256
  // entries or 768 bytes. The skip may pass the end, which the loop condition catches.
  if ((data[10] & 0x80) != 0) p += 3 * (std::size_t{2} << (data[10] & 7));
  while (p < data.size()) {
    token.ThrowIfCancellationRequested();
    if (data[p] == 0x21) {
      if (p + 1 >= data.size()) return;
      const std::uint8_t label = data[p + 1];
      p += 2;
      if (label == 0xFE) snapshot.Add(OfficeImageMetadataKinds::Comments);
      // Only peeks at the 11-byte application identifier. p stays on its length byte, so the skip
      // below passes over the identifier as an ordinary sub-block.
      if (label == 0xFF && p < data.size() && data[p] == 11 && HasAscii(data, p + 1, "ICCRGBG1012")) {
        snapshot.Add(OfficeImageMetadataKinds::Icc);
        snapshot.HasColorRenderingMetadata = true;
      }
      if (!SkipGifSubBlocks(data, p, token)) return;
    } else if (data[p] == 0x2C) {
      if (data.size() - p < 10) return;
      const std::uint8_t packed = data[p + 9];
      p += 10;
      if ((packed & 0x80) != 0) p += 3 * (std::size_t{2} << (packed & 7));
      ++p;  // the LZW code size
      if (!SkipGifSubBlocks(data, p, token)) return;
    } else {
      return;
    }
  }
}

void InspectBmp(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  // 46 bytes cover both resolution fields, which end there. Headers shorter than 40 bytes do not
  // have them.
  if (data.size() < 46 || U32LE(data, 14) < 40) return;
  // From 108 bytes on, the header names its colour space at offset 70. The constant spells "sRGB";
  // another value counts as colour metadata.
  if (U32LE(data, 14) >= 108 && data.size() >= 74 && U32LE(data, 70) != 0x73524742)
    snapshot.HasColorRenderingMetadata = true;
  const std::int32_t x = I32LE(data, 38);
  const std::int32_t y = I32LE(data, 42);
  // One positive axis is enough to report a resolution, but dpi values are set only when both are:
  // 2835 pixels per metre gives about 72.
  if (x <= 0 && y <= 0) return;
  snapshot.Add(OfficeImageMetadataKinds::Resolution);
  snapshot.HasPhysicalResolution = true;
  if (x > 0 && y > 0)
    SetPhysicalResolution(snapshot, true, x / kMetresPerInchDivisor, y / kMetresPerInchDivisor);
}

void InspectJpegXr(ByteSpan data, OfficeImageMetadataSnapshot& snapshot) {
  const std::optional<JpegXrContainer::Info> container = JpegXrContainer::Read(data);
  if (!container) {
    snapshot.HasColorRenderingMetadata = true;
    return;
  }
  // Kinds are merged to keep an orientation found earlier, while the fields below are overwritten
  // with the container's answer.
  snapshot.PresentKinds |= container->Kinds;
  snapshot.IsCmyk = container->IsCmyk;
  snapshot.IsMultichannel = container->IsMultichannel;
  snapshot.HasColorRenderingMetadata = HasKind(container->Kinds, OfficeImageMetadataKinds::Icc);
  snapshot.HasPhysicalResolution = HasKind(container->Kinds, OfficeImageMetadataKinds::Resolution);
  snapshot.HorizontalDpi = container->HorizontalDpi;
  snapshot.VerticalDpi = container->VerticalDpi;
}

}  // namespace marlune::core::images::MetadataWalks
