/*
 * Identifies an encoded image, bounds the memory its inspection may need, and describes its canvas
 * and frames. TryInspectCore checks size, format and pixel count first, then bundles the inputs in
 * a Context and passes control to one inspector per format, which writes through the Context into
 * the caller's inspection. PNG, GIF, TIFF and icon files get a frame list, while BMP, portable map
 * and TGA files are described by decoding them and their pixels are kept. The inspection is
 * complete only when the result is true, since a refused file can leave parts of it filled.
 */
#include "core/images/raster/OfficeRasterContainerScan.h"

#include "core/images/codecs/ApngCodec.h"
#include "core/images/codecs/BmpCodec.h"
#include "core/images/codecs/GifCodec.h"
#include "core/images/codecs/HeifCodec.h"
#include "core/images/codecs/IcoCodec.h"
#include "core/images/codecs/JpegCodec.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/codecs/PnmCodec.h"
#include "core/images/codecs/StbCodec.h"
#include "core/images/codecs/TiffCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/PngChunks.h"
#include "core/images/headers/WebpContainerScan.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"

namespace marlune::core::images::OfficeRasterContainerInspector {
namespace {

using namespace ImageByteReader;

// Bundles what the inspectors share. Options, Info and Result are references to objects of the
// running TryInspectCore call or its caller, so a Context must not outlive that call. Passing it
// as const still lets an inspector write to Result.
struct Context {
  ByteSpan Data;
  const OfficeRasterDecodeOptions& Options;
  bool ValidatePayload;
  const OfficeImageInfo& Info;
  OfficeRasterInspection& Result;
  const CancellationToken& Token() const noexcept { return Options.Cancellation; }
  std::int64_t Budget() const noexcept { return Options.RetainedManagedBytes; }
};

OfficeRasterContainerInfo Static(const Context& c, std::int32_t orientation = 1) {
  return OfficeRasterContainerInfo::CreateStatic(c.Info.Format(), c.Info.Width(), c.Info.Height(),
                                                 c.Info.Width(), c.Info.Height(), orientation);
}

bool TryInspectJpeg(const Context& c) {
  if (!OfficeImageReader::HasCompleteJpegPayload(c.Data, c.Token(), true, false)) return false;
  if (c.ValidatePayload) {
    JpegCodec::DecodeSettings settings;
    settings.MaximumPixels = c.Options.MaximumDecodedPixels();
    settings.RetainedBytes = c.Budget() + 128;
    if (!JpegCodec::Decode(c.Data, settings, c.Token())) return false;
  }
  std::int32_t orientation = 1;
  // The return value can be ignored: for an unusable or absent orientation the reader answers 1,
  // which means stored order.
  OfficeImageOrientationNormalizer::TryReadJpeg(c.Data, c.Token(), orientation);
  // With orientation 6, a stored 4000 by 3000 picture gets a 3000 by 4000 canvas while its frame
  // keeps 4000 by 3000.
  const bool transposed = orientation >= 5 && orientation <= 8;
  c.Result.Container = OfficeRasterContainerInfo::CreateStatic(
      OfficeImageFormat::Jpeg, transposed ? c.Info.Height() : c.Info.Width(),
      transposed ? c.Info.Width() : c.Info.Height(), c.Info.Width(), c.Info.Height(), orientation);
  return true;
}

// Walks the chunks for the animation's frame controls (fcTL) and checks each
// against the canvas.
bool TryInspectPng(const Context& c) {
  // The count comes from the identification pass, so an excessive claim is refused before the
  // chunks are walked or a frame list grows.
  const std::int32_t declared = c.Result.PngFrames.FrameCount;
  if (declared > kMaximumFrames ||
      !IsInspectionWorkingSetWithinLimit(declared, c.Budget(), static_cast<std::int64_t>(c.Data.size())))
    return false;
  if (c.ValidatePayload && !PngCodec::Validate(c.Data, c.Options.MaximumDecodedPixels(), c.Token()))
    return false;
  bool animated = false, seenImageData = false;
  std::int32_t playCount = 1;
  std::vector<OfficeRasterFrameInfo> frames;
  PngChunkCursor cursor(c.Data);
  PngChunk chunk;
  while (cursor.Next(chunk)) {
    c.Token().ThrowIfCancellationRequested();
    if (chunk.Type == "IEND") break;
    if (chunk.Type == "IDAT") seenImageData = true;
    if (chunk.Type == "acTL") {
      // The play count is the second big-endian integer of the eight bytes. The frame count before
      // it is not read here; the number of frames found is compared with the declared count after
      // the walk.
      if (chunk.Length != 8 || I32BE(chunk.Data, 4) < 0) return false;
      animated = true;
      playCount = I32BE(chunk.Data, 4);
    }
    if (chunk.Type != "fcTL") continue;
    if (chunk.Length != 26) return false;
    const std::int32_t width = I32BE(chunk.Data, 4), height = I32BE(chunk.Data, 8);
    const std::int32_t x = I32BE(chunk.Data, 12), y = I32BE(chunk.Data, 16);
    const std::uint32_t numerator = U16BE(chunk.Data, 20);
    // A zero denominator stands for 100, so a delay of 5/0 becomes 5 * 1000 / 100 = 50 ms.
    const std::uint32_t denominator = U16BE(chunk.Data, 22) == 0 ? 100 : U16BE(chunk.Data, 22);
    const std::uint32_t dispose = chunk.Data[24], blend = chunk.Data[25];
    // The sums are taken in 64 bits because an offset and a width that each fit in 32 bits can
    // overflow when added.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || std::int64_t{x} + width > c.Info.Width() ||
        std::int64_t{y} + height > c.Info.Height() || dispose > 2 || blend > 1)
      return false;
    OfficeRasterFrameInfo frame;
    frame.Index = static_cast<std::int32_t>(frames.size());
    frame.Kind = OfficeRasterFrameKind::AnimationFrame;
    frame.Width = width;
    frame.Height = height;
    frame.X = x;
    frame.Y = y;
    // Division truncates, so 1/30 second becomes 33 ms. The largest product, 65,535 * 1000, still
    // fits in 32 unsigned bits.
    frame.Duration = std::chrono::milliseconds(numerator * 1000 / denominator);
    // The first frame has no earlier canvas to go back to, so its "restore previous" is recorded
    // as a background restore.
    frame.Disposal = dispose == 1   ? OfficeRasterFrameDisposal::RestoreBackground
                     : dispose == 2 ? (frames.empty() ? OfficeRasterFrameDisposal::RestoreBackground
                                                      : OfficeRasterFrameDisposal::RestorePrevious)
                                    : OfficeRasterFrameDisposal::None;
    frame.Blend = blend == 1 ? OfficeRasterFrameBlend::Over : OfficeRasterFrameBlend::Source;
    // Only a first frame control that precedes IDAT makes the default image part of the animation.
    // If IDAT comes first, no frame carries the flag.
    frame.IsDefaultImage = frames.empty() && !seenImageData;
    frames.push_back(frame);
  }
  if (cursor.Malformed()) return false;
  // Without an acTL chunk the file is a still picture. Frame controls found on the way have been
  // checked, but are not reported.
  if (!animated) {
    c.Result.Container = Static(c);
    return true;
  }
  if (static_cast<std::int32_t>(frames.size()) != declared || !ApngCodec::HasValidStructure(c.Data))
    return false;
  OfficeRasterContainerInfo& container = c.Result.Container;
  container.Format = OfficeImageFormat::Png;
  container.Width = c.Info.Width();
  container.Height = c.Info.Height();
  container.Frames = std::move(frames);
  container.LoopCount = container.PlayCount = playCount;
  return true;
}

// Moves p past a chain of length-prefixed blocks and its zero terminator: from the bytes 02 AA BB
// 00 it advances by four. Returns false when the data ends before the terminator, leaving p where
// the walk stopped.
bool SkipSubBlocks(ByteSpan data, std::size_t& p, const CancellationToken& token) {
  for (std::size_t blocks = 0;; ++blocks) {
    if (blocks % 1024 == 0) token.ThrowIfCancellationRequested();
    if (p >= data.size()) return false;
    const std::size_t length = data[p++];
    if (length == 0) return true;
    // Compared by subtraction, which cannot wrap because p is at most the data size here.
    if (length > data.size() - p) return false;
    p += length;
  }
}

// Holds the settings of a graphic control extension until the next image uses them. Transparent is
// a palette index, or -1 for none, and the whole struct is reset after each image so nothing
// carries over to the next one.
struct GifControl {
  bool Pending = false;
  std::int32_t DelayHundredths = 0;
  OfficeRasterFrameDisposal Disposal = OfficeRasterFrameDisposal::None;
  std::int32_t Transparent = -1;
};

bool TryInspectGif(const Context& c) {
  const ByteSpan data = c.Data;
  if (data.size() <= 13) return false;
  // The 87a version has no extension blocks, so the flag makes any extension in such a file a
  // refusal.
  const bool gif87 = data[3] == '8' && data[4] == '7';
  std::vector<OfficeColor> globalTable;
  std::size_t p = 13;
  if ((data[10] & 0x80) != 0) {
    // The three-bit field n means 2 << n colours: 0 gives 2 entries, 7 gives 256 entries or 768
    // bytes.
    const std::size_t entries = std::size_t{2} << (data[10] & 7);
    if (data.size() - 13 < 3 * entries) return false;
    for (std::size_t i = 0; i < entries; ++i)
      globalTable.emplace_back(data[13 + 3 * i], data[14 + 3 * i], data[15 + 3 * i], 255);
    p += 3 * entries;
  }
  // Encoders write background indexes outside the table (255 is common) and
  // readers take them as "no background"; such a file is not refused.
  const std::size_t backgroundIndex = data[11];
  // With no global table its size is 0, so no index is valid and the background stays at its
  // default.
  const bool backgroundValid = backgroundIndex < globalTable.size();

  std::vector<OfficeRasterFrameInfo> frames;
  std::int32_t loop = 1;
  bool sawLoop = false, trailer = false;
  GifControl control;
  std::int64_t pixelsSoFar = 0;
  OfficeColor background;
  while (p < data.size() && !trailer) {
    c.Token().ThrowIfCancellationRequested();
    const std::uint8_t introducer = data[p];
    if (introducer == 0x3B) {
      // The trailer must be the last byte; anything after it refuses the file.
      if (p != data.size() - 1) return false;
      trailer = true;
    } else if (introducer == 0x21) {
      if (gif87 || p + 1 >= data.size()) return false;
      const std::uint8_t label = data[p + 1];
      p += 2;
      if (label == 0xF9) {
        // Expects a four-byte block with its terminator directly behind it. A second control
        // before an image has used the first is refused.
        if (data.size() - p < 6 || data[p] != 4 || data[p + 5] != 0 || control.Pending) return false;
        const std::uint8_t packed = data[p + 1];
        const std::uint32_t method = (packed >> 2) & 7;
        if ((packed & 0xE0) != 0 || method > 3) return false;
        control.Pending = true;
        control.Disposal = method == 2   ? OfficeRasterFrameDisposal::RestoreBackground
                           : method == 3 ? OfficeRasterFrameDisposal::RestorePrevious
                                         : OfficeRasterFrameDisposal::None;
        control.DelayHundredths = U16LE(data, static_cast<std::int64_t>(p + 2));
        control.Transparent = (packed & 1) != 0 ? data[p + 4] : -1;
        p += 6;
        continue;
      }
      if (label == 0x01) return false;
      if (label == 0xFF) {
        // Checking the eleven-byte identifier first guarantees that p + 12 is within the data or
        // just at its end, so the subtraction in the next condition cannot wrap.
        if (p >= data.size() || data[p] != 11 || data.size() - p - 1 < 11) return false;
        if (HasAscii(data, p + 1, "NETSCAPE2.0") && data.size() - p - 12 >= 5 && data[p + 12] == 3 &&
            data[p + 13] == 1) {
          loop = U16LE(data, static_cast<std::int64_t>(p + 14));
          sawLoop = true;
        }
        // Steps over the size byte and the identifier only. A loop block just read is still ahead
        // of p and is passed by SkipSubBlocks like any other data.
        p += 12;
      }
      if (!SkipSubBlocks(data, p, c.Token())) return false;
    } else if (introducer == 0x2C) {
      if (data.size() - p - 1 < 9) return false;
      const std::int32_t left = U16LE(data, static_cast<std::int64_t>(p + 1));
      const std::int32_t top = U16LE(data, static_cast<std::int64_t>(p + 3));
      const std::int32_t width = U16LE(data, static_cast<std::int64_t>(p + 5));
      const std::int32_t height = U16LE(data, static_cast<std::int64_t>(p + 7));
      const std::uint8_t packed = data[p + 9];
      if ((packed & 0x18) != 0 || width == 0 || height == 0 || left + width > c.Info.Width() ||
          top + height > c.Info.Height())
        return false;
      p += 10;
      std::size_t tableSize = globalTable.size();
      if ((packed & 0x80) != 0) {
        // A local table replaces the global one for this image, so the transparent index below is
        // checked against the local size.
        tableSize = std::size_t{2} << (packed & 7);
        if (data.size() - p < 3 * tableSize) return false;
        p += 3 * tableSize;
      }
      // An image with neither a local nor a global table has no colours to index and is refused.
      if (tableSize == 0 ||
          (control.Transparent >= 0 && static_cast<std::size_t>(control.Transparent) >= tableSize))
        return false;
      if (p >= data.size()) return false;
      ++p;  // the LZW code size
      const std::int64_t pixels = std::int64_t{width} * height;
      // The running total bounds the work of ValidateFrames, which later decodes every frame.
      // Checking it at each image keeps the sum from growing far past the limit.
      pixelsSoFar += pixels;
      if (pixels > OfficeRasterGuards::kMaximumPixels || pixelsSoFar > c.Options.MaximumInspectionWorkPixels)
        return false;
      // Counts the frame about to be added, so the list never exceeds 65,535 entries or the memory
      // estimate.
      if (frames.size() > 65'534 ||
          !IsInspectionWorkingSetWithinLimit(static_cast<std::int64_t>(frames.size()) + 1, c.Budget(),
                                             static_cast<std::int64_t>(data.size())))
        return false;
      if (!SkipSubBlocks(data, p, c.Token())) return false;
      // Only the first image decides the background. If its transparent index equals the
      // background index, the colour stays at its default. This must run before control is reset.
      if (frames.empty() && backgroundValid &&
          static_cast<std::int32_t>(backgroundIndex) != control.Transparent)
        background = globalTable[backgroundIndex];
      OfficeRasterFrameInfo frame;
      frame.Index = static_cast<std::int32_t>(frames.size());
      frame.Kind = OfficeRasterFrameKind::AnimationFrame;
      frame.Width = width;
      frame.Height = height;
      frame.X = left;
      frame.Y = top;
      // Delays are stored in hundredths of a second: 7 becomes 70 ms.
      frame.Duration = std::chrono::milliseconds(control.DelayHundredths * 10);
      frame.Disposal = control.Disposal;
      frame.Blend = OfficeRasterFrameBlend::Over;
      frame.IsDefaultImage = frames.empty();
      frames.push_back(frame);
      control = GifControl();
    } else {
      return false;
    }
  }
  // A graphic control still pending here was never followed by an image, which refuses the file
  // just as a missing trailer does.
  if (!trailer || frames.empty() || control.Pending) return false;
  // The compressed data of every frame must decode (one scratch line at a time).
  if (!GifCodec::ValidateFrames(data, c.Token())) return false;
  // A single image with no delay and no loop block is a plain picture; marking it Still makes
  // IsAnimated answer false.
  if (frames.size() == 1 && frames[0].Duration.count() == 0 && !sawLoop)
    frames[0].Kind = OfficeRasterFrameKind::Still;
  OfficeRasterContainerInfo& container = c.Result.Container;
  container.Format = OfficeImageFormat::Gif;
  container.Width = c.Info.Width();
  container.Height = c.Info.Height();
  container.Frames = std::move(frames);
  container.LoopCount = loop;
  // The stored value counts repeats after the first showing: no loop block gives 1 play, 0 stays 0
  // for endless, and 3 gives 4 plays.
  container.PlayCount = !sawLoop ? 1 : loop == 0 ? 0 : loop + 1;
  container.BackgroundColor = background;
  return true;
}

bool TryInspectTiff(const Context& c) {
  const std::optional<std::vector<TiffCodec::TiffPage>> pages =
      TiffCodec::DescribePages(c.Data, kMaximumFrames, c.Token());
  if (!pages || pages->empty()) return false;
  if (!IsInspectionWorkingSetWithinLimit(static_cast<std::int64_t>(pages->size()), c.Budget(),
                                         static_cast<std::int64_t>(c.Data.size())))
    return false;
  if (c.ValidatePayload && !TiffCodec::ValidatePages(c.Data, c.Options.MaximumDecodedPixels(), c.Token()))
    return false;
  OfficeRasterContainerInfo& container = c.Result.Container;
  container.Format = OfficeImageFormat::Tiff;
  // The first page gives the canvas size. Later pages may differ, so each frame keeps its own
  // size.
  container.Width = pages->front().Width;
  container.Height = pages->front().Height;
  for (const TiffCodec::TiffPage& page : *pages) {
    OfficeRasterFrameInfo frame;
    frame.Index = static_cast<std::int32_t>(container.Frames.size());
    frame.Kind = OfficeRasterFrameKind::Page;
    frame.Width = page.Width;
    frame.Height = page.Height;
    frame.IsDefaultImage = container.Frames.empty();
    frame.HorizontalResolution = page.HorizontalDpi;
    frame.VerticalResolution = page.VerticalDpi;
    // When the option is set, every page reports stored order whatever its tag says.
    frame.Orientation = c.Options.IgnoreTiffOrientation ? 1 : page.Orientation;
    container.Frames.push_back(frame);
  }
  return true;
}

// One still frame per icon entry; the decoder takes the selected entry.
bool TryInspectIcon(const Context& c) {
  std::optional<std::vector<OfficeRasterFrameInfo>> entries = IcoCodec::DescribeEntries(c.Data);
  if (!entries || !IsInspectionWorkingSetWithinLimit(static_cast<std::int64_t>(entries->size()), c.Budget(),
                                                     static_cast<std::int64_t>(c.Data.size())))
    return false;
  OfficeRasterContainerInfo& container = c.Result.Container;
  container.Format = OfficeImageFormat::Icon;
  container.Width = c.Info.Width();
  container.Height = c.Info.Height();
  container.Frames = std::move(*entries);
  return true;
}

// Formats described by decoding: the picture goes to the caller.
bool TryInspectByDecoding(const Context& c, std::optional<OfficeRasterImage> decoded) {
  // The decoder has already run while the argument was evaluated, so an empty value here means it
  // refused the data.
  if (!decoded) return false;
  c.Result.Decoded = std::move(decoded);
  c.Result.Container = Static(c);
  return true;
}

// A file that signs itself HEIF (and not AVIF) is the HEIF reader's alone:
// when that reader fails, no signature-less reader may claim the bytes.
bool TryIdentifyForInspection(ByteSpan data, const CancellationToken& token, PngFrameInfo& frames,
                              OfficeImageInfo& info) {
  if (OfficeImageReader::ProbeHeicSignature(data, false, token) &&
      !OfficeImageReader::HasAvifSignature(data, token))
    return OfficeImageReader::TryReadHeic(data, token, info);
  return OfficeImageReader::TryIdentifyCore(data, {}, token, false, frames, info);
}

}  // namespace

// Estimates the bytes an inspection holds: retained budget, encoded data, 128 per frame and a
// fixed 65,536. With no budget, 1,000 frames in a 1,000,000-byte file come to 1,193,536. Negative
// input and any overflow count as over the limit.
bool IsInspectionWorkingSetWithinLimit(std::int64_t frames, std::int64_t budget,
                                       std::int64_t dataLength) noexcept {
  if (frames < 0 || budget < 0 || dataLength < 0) return false;
  std::int64_t sum = 0;
  if (__builtin_add_overflow(budget, dataLength, &sum) || __builtin_mul_overflow(frames, 128, &frames) ||
      __builtin_add_overflow(sum, frames, &sum) || __builtin_add_overflow(sum, 65'536, &sum))
    return false;
  return sum <= OfficeRasterGuards::kWorkingSetLimit;
}

bool TryInspectCore(ByteSpan data, const OfficeRasterDecodeOptions* options, bool validatePayload,
                    OfficeImageFormat& format, OfficeRasterInspection& inspection) {
  // Both outputs are reset first, so no refusal shows results of an earlier call. The format is
  // set once identification succeeds and stays set if a later step returns false, so a caller can
  // still tell which format was refused.
  format = OfficeImageFormat::Unknown;
  inspection = OfficeRasterInspection();
  const OfficeRasterDecodeOptions defaults;
  const OfficeRasterDecodeOptions& settings = options ? *options : defaults;
  settings.Validate();
  settings.Cancellation.ThrowIfCancellationRequested();
  if (data.empty() || static_cast<std::int64_t>(data.size()) > settings.MaximumEncodedBytes()) return false;
  // With zero frames this tests the fixed cost alone; inspectors that build frame lists repeat the
  // check with their own counts.
  if (!IsInspectionWorkingSetWithinLimit(0, settings.RetainedManagedBytes,
                                         static_cast<std::int64_t>(data.size())))
    return false;
  OfficeImageInfo info;
  if (!TryIdentifyForInspection(data, settings.Cancellation, inspection.PngFrames, info)) return false;
  format = info.Format();
  // TIFF is left out because its pages can differ in size; its inspector hands the pixel limit to
  // ValidatePages when the payload is to be validated.
  if (format != OfficeImageFormat::Tiff && !OfficeRasterImageDecoder::IsWithinPixelLimit(
                                               info.Width(), info.Height(), settings.MaximumDecodedPixels()))
    return false;
  const Context c{data, settings, validatePayload, info, inspection};
  const std::int64_t pixels = settings.MaximumDecodedPixels();
  switch (format) {
    case OfficeImageFormat::Png:
      return TryInspectPng(c);
    case OfficeImageFormat::Jpeg:
      return TryInspectJpeg(c);
    case OfficeImageFormat::Gif:
      return TryInspectGif(c);
    case OfficeImageFormat::Bmp:
      // BMP, portable map and TGA are decoded whether or not validatePayload is set, because the
      // decoded picture is part of their result.
      return TryInspectByDecoding(c, BmpCodec::Decode(data, pixels, settings.Cancellation));
    case OfficeImageFormat::Tiff:
      return TryInspectTiff(c);
    case OfficeImageFormat::PortableMap:
      return TryInspectByDecoding(c, PnmCodec::Decode(data, pixels));
    case OfficeImageFormat::Tga:
      return TryInspectByDecoding(c, StbCodec::Decode(data, pixels));
    case OfficeImageFormat::Icon:
      return TryInspectIcon(c);
    case OfficeImageFormat::Webp:
      // Context is local to this source file, so the WebP inspector receives the separate pieces
      // instead.
      return TryInspectWebp(data, settings, validatePayload, info, inspection);
    case OfficeImageFormat::Jpeg2000:
    case OfficeImageFormat::Jpeg2000Codestream:
    case OfficeImageFormat::Heic:
      // Described from the identified size alone; validatePayload plays no part for these formats.
      inspection.Container = Static(c);
      return true;
    case OfficeImageFormat::Avif:
      // The decoded picture is used only as proof that the payload is readable and is then
      // dropped, unlike the formats that go through TryInspectByDecoding.
      if (validatePayload && !HeifCodec::Decode(data, pixels, c.Budget(), settings.Cancellation).Image)
        return false;
      inspection.Container = Static(c);
      return true;
    case OfficeImageFormat::JpegXr:
      // Its pixels have no decoder here, so they cannot be proved.
      if (validatePayload) return false;
      inspection.Container = Static(c);
      return true;
    default:
      return false;  // vector formats and PCX have no raster container here
  }
}

}  // namespace marlune::core::images::OfficeRasterContainerInspector
