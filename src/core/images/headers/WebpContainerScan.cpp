/*
 * Walks the chunks of a WebP file and describes it either as an animation with a list of frames or
 * as one still picture. The caller supplies the canvas size in info; frames must lie inside it,
 * and a decoded still must match it exactly. Each animation frame has its own nested chunk walk,
 * which can wrap the frame's image chunk into a small file for a trial decode. The walk starts
 * behind the 12-byte RIFF header, which is not checked here, and top-level chunks of other types
 * are stepped over.
 */
#include "core/images/headers/WebpContainerScan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/WebpCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::OfficeRasterContainerInspector {
namespace {

using namespace ImageByteReader;

bool IsType(ByteSpan data, std::int64_t offset, const char* type) noexcept {
  return Fits(data, offset, 4) && std::memcmp(data.data() + offset, type, 4) == 0;
}

// The next chunk after the one at offset of the given size, its padding
// included; -1 when the chunk does not end by limit.
std::int64_t ChunkEnd(std::int64_t offset, std::int64_t size, std::int64_t limit) noexcept {
  const std::int64_t end = offset + 8 + size + (size & 1);
  return size < 0 || end > limit ? -1 : end;
}

// The upper 19 bits of the three-byte frame tag give the length of the first partition. It follows
// ten bytes of tag, start code and dimensions, so a payload of 100 bytes can hold a partition of
// at most 90. This finds a truncated lossy picture without decoding it.
bool HasCompleteVp8ControlPartition(ByteSpan data, std::int64_t payload, std::int64_t size) noexcept {
  if (size < 12) return false;
  const std::int64_t partition = U24LE(data, payload) >> 5;
  return partition >= 2 && partition <= size - 10;
}

// The width and height the lossless or lossy header of an image chunk gives.
bool ReadImageHeader(ByteSpan data, std::int64_t payload, std::int64_t size, bool lossless,
                     std::int64_t& width, std::int64_t& height) noexcept {
  if (lossless) {
    // The payload starts with the signature byte 0x2F, and the top three bits of the fifth byte
    // are the version, which must be 0.
    if (size < 5 || Byte(data, payload) != 0x2F || (Byte(data, payload + 4) >> 5) != 0) return false;
    // Width and height are stored less one in 14 bits each, packed across bytes. Bytes 63 40 0C 00
    // after the signature give a width of 0x63 + 1 = 100 and a height of (1 | 12 << 2) + 1 = 50.
    width = (U16LE(data, payload + 1) & 0x3FFF) + 1;
    height = ((Byte(data, payload + 2) >> 6) | Byte(data, payload + 3) << 2 |
              (Byte(data, payload + 4) & 0x0F) << 10) +
             1;
    return true;
  }
  // A lossy key frame has its start code 9D 01 2A after the three-byte tag.
  if (size < 10 || Byte(data, payload + 3) != 0x9D || Byte(data, payload + 4) != 0x01 ||
      Byte(data, payload + 5) != 0x2A)
    return false;
  // The two bits above each 14-bit dimension are a scaling hint and are masked off. Lossy
  // dimensions are stored as they are, so zero is possible and rejected.
  width = U16LE(data, payload + 6) & 0x3FFF;
  height = U16LE(data, payload + 8) & 0x3FFF;
  return width > 0 && height > 0;
}

// The image sub-chunk at offset as a file of its own, decoded to exactly
// the frame's size.
bool TryDecodeWebpAnimationFrame(ByteSpan data, std::int64_t offset, std::int64_t length, std::int64_t width,
                                 std::int64_t height, std::int64_t budget,
                                 const OfficeRasterDecodeOptions& options) {
  // The length covers the chunk's header and padding; the 12 bytes added are RIFF, its size field
  // and WEBP.
  const std::int64_t fileSize = length + 12;
  // The whole input counts towards the budget along with the caller's bytes, because it stays in
  // memory while the frame is decoded. The limit is tested before the copy is allocated.
  const std::int64_t decoderBudget = static_cast<std::int64_t>(data.size()) + 24 + budget + 65'536;
  if (decoderBudget + fileSize + 24 > OfficeRasterGuards::kWorkingSetLimit) return false;
  std::vector<std::uint8_t> file{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
  // The RIFF size leaves out its own eight-byte header: a chunk of 100 bytes makes a file of 112
  // and a size of 104, written low byte first.
  const auto riff = static_cast<std::uint32_t>(fileSize - 8);
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  file.insert(file.end(), data.begin() + offset, data.begin() + offset + length);
  const std::optional<OfficeRasterImage> frame =
      WebpCodec::Decode(file, options.MaximumDecodedPixels(), decoderBudget, options.Cancellation);
  return frame && frame->Width() == width && frame->Height() == height;
}

// Accepts one image chunk, with at most one ALPH chunk before it and only when the image is lossy.
// Other chunk types make the frame fail.
bool TryValidateWebpAnimationFramePayload(ByteSpan data, std::int64_t payload, std::int64_t length,
                                          std::int64_t width, std::int64_t height, std::int64_t budget,
                                          bool validatePayload, const OfficeRasterDecodeOptions& options) {
  if (length < 8 || !Fits(data, payload, length)) return false;
  const std::int64_t end = payload + length;
  bool alph = false, image = false;
  std::int64_t offset = payload;
  while (offset < end) {
    options.Cancellation.ThrowIfCancellationRequested();
    if (end - offset < 8) return false;
    const std::int64_t size = I32LE(data, offset + 4);
    const std::int64_t next = ChunkEnd(offset, size, end);
    // The end is tested first, so the padding byte read here lies inside the frame.
    if (next < 0 || ((size & 1) != 0 && Byte(data, offset + 8 + size) != 0)) return false;
    if (IsType(data, offset, "ALPH")) {
      if (alph || image || !OfficeImageReader::HasValidWebpAlphaHeader(data, offset + 8, size)) return false;
      alph = true;
    } else if (IsType(data, offset, "VP8 ") || IsType(data, offset, "VP8L")) {
      const bool lossless = IsType(data, offset, "VP8L");
      std::int64_t stored = 0, storedHeight = 0;
      if (image || (lossless && alph) ||
          !ReadImageHeader(data, offset + 8, size, lossless, stored, storedHeight) || stored != width ||
          storedHeight != height)
        return false;
      if (!lossless && !HasCompleteVp8ControlPartition(data, offset + 8, size)) return false;
      // Lossless frames are decoded on every call, lossy ones only on request. The chunk passed on
      // is the image alone, without a preceding ALPH chunk.
      if ((lossless || validatePayload) &&
          !TryDecodeWebpAnimationFrame(data, offset, next - offset, width, height, budget, options))
        return false;
      image = true;
    } else {
      return false;
    }
    offset = next;
  }
  return offset == end && image;
}

}  // namespace

bool TryInspectWebp(ByteSpan data, const OfficeRasterDecodeOptions& options, bool validatePayload,
                    const OfficeImageInfo& info, OfficeRasterInspection& result) {
  const auto total = static_cast<std::int64_t>(data.size());
  const std::int64_t budget = options.RetainedManagedBytes;
  // The stricter of the two limits applies to the sum over all frames, not to each one.
  const std::int64_t pixelLimit =
      std::min(options.MaximumDecodedPixels(), options.MaximumInspectionWorkPixels);
  bool lossless = false, lossy = false;
  OfficeRasterContainerInfo container;
  std::vector<OfficeRasterFrameInfo> frames;
  std::int64_t pixels = 0;
  std::int64_t offset = 12;
  while (total - offset >= 8) {
    options.Cancellation.ThrowIfCancellationRequested();
    const std::int64_t size = I32LE(data, offset + 4);
    const std::int64_t next = ChunkEnd(offset, size, total);
    if (next < 0) return false;
    const std::int64_t p = offset + 8;
    if (IsType(data, offset, "VP8L")) {
      lossless = true;
    } else if (IsType(data, offset, "VP8 ")) {
      if (!HasCompleteVp8ControlPartition(data, p, size)) return false;
      lossy = true;
    } else if (IsType(data, offset, "ANIM")) {
      if (size != 6) return false;
      // The file stores the colour as blue, green, red, alpha; the arguments put red first.
      container.BackgroundColor = OfficeColor(
          static_cast<std::uint8_t>(Byte(data, p + 2)), static_cast<std::uint8_t>(Byte(data, p + 1)),
          static_cast<std::uint8_t>(Byte(data, p)), static_cast<std::uint8_t>(Byte(data, p + 3)));
      container.LoopCount = container.PlayCount = U16LE(data, p + 4);
    } else if (IsType(data, offset, "ANMF")) {
      // The frame header takes 16 bytes, and the sub-chunks fill the rest.
      if (size < 16 || frames.size() >= static_cast<std::size_t>(kMaximumFrames - 1)) return false;
      OfficeRasterFrameInfo frame;
      frame.Index = static_cast<std::int32_t>(frames.size());
      frame.Kind = OfficeRasterFrameKind::AnimationFrame;
      // Offsets are stored halved and dimensions less one: a stored 5 means X = 10, and a stored
      // 99 means a width of 100.
      frame.X = static_cast<std::int32_t>(U24LE(data, p) * 2);
      frame.Y = static_cast<std::int32_t>(U24LE(data, p + 3) * 2);
      frame.Width = static_cast<std::int32_t>(U24LE(data, p + 6) + 1);
      frame.Height = static_cast<std::int32_t>(U24LE(data, p + 9) + 1);
      frame.Duration = std::chrono::milliseconds(U24LE(data, p + 12));
      const std::uint32_t flags = Byte(data, p + 15);
      // Only the two lowest flag bits have a meaning. The sums are taken in 64 bits so that they
      // cannot overflow.
      if (flags > 3 || std::int64_t{frame.X} + frame.Width > info.Width() ||
          std::int64_t{frame.Y} + frame.Height > info.Height())
        return false;
      pixels += std::int64_t{frame.Width} * frame.Height;
      if (pixels > pixelLimit) return false;
      if (!TryValidateWebpAnimationFramePayload(data, p + 16, size - 16, frame.Width, frame.Height,
                                                budget + 128 * (std::int64_t{frame.Index} + 1),
                                                validatePayload, options))
        return false;
      frame.Disposal =
          (flags & 1) != 0 ? OfficeRasterFrameDisposal::RestoreBackground : OfficeRasterFrameDisposal::None;
      // A clear bit means blending over the canvas; a set bit means replacing what is there.
      frame.Blend = (flags & 2) == 0 ? OfficeRasterFrameBlend::Over : OfficeRasterFrameBlend::Source;
      frames.push_back(frame);
    }
    offset = next;
  }
  // One to seven leftover bytes cannot form a chunk header and make the file fail.
  if (offset != total) return false;
  if (!frames.empty()) {
    container.Format = OfficeImageFormat::Webp;
    container.Width = info.Width();
    container.Height = info.Height();
    container.Frames = std::move(frames);
    result.Container = std::move(container);
    return true;
  }
  // The container is filled in before the picture is tested, so it means something only when the
  // function returns true.
  result.Container = OfficeRasterContainerInfo::CreateStatic(OfficeImageFormat::Webp, info.Width(),
                                                             info.Height(), info.Width(), info.Height(), 1);
  // The control partition was already checked in the walk, so a lossy still passes here without a
  // decode and Decoded is not set.
  if (lossy && !validatePayload) return true;
  if (!lossy && !lossless) return false;
  std::optional<OfficeRasterImage> decoded =
      WebpCodec::Decode(data, options.MaximumDecodedPixels(), budget, options.Cancellation);
  if (!decoded || decoded->Width() != info.Width() || decoded->Height() != info.Height()) return false;
  if (!validatePayload) result.Decoded = std::move(decoded);
  return true;
}

}  // namespace marlune::core::images::OfficeRasterContainerInspector
