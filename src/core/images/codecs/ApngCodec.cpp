/*
 * Checks the chunk order of an animated PNG and composes one of its frames. Composition replays
 * the frames from the first up to the one asked for on a single canvas, because each may build on
 * what the earlier ones left. A frame stored in the file's own image data is decoded from the file
 * directly, while any other is first rebuilt as a standalone PNG in memory, so that the one PNG
 * decoder serves both. Frame controls found in the file and the frames of the container are paired
 * by index.
 */
#include "core/images/codecs/ApngCodec.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "core/images/codecs/PngCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/PngChunks.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::ApngCodec {
namespace {

using namespace ImageByteReader;

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data only, while the CRC covers type and data but not the length, which is
// why the start of the type is remembered.
void AppendChunk(std::vector<std::uint8_t>& out, std::string_view type, ByteSpan data) {
  AppendU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  AppendU32(out, static_cast<std::uint32_t>(crc));
}

// The frame's data as a PNG of its own: IHDR of the frame's size, the
// palette and transparency of the file, the fdAT payloads as IDAT.
std::vector<std::uint8_t> RewrapFrame(ByteSpan png, std::size_t frameControlOffset, std::uint32_t width,
                                      std::uint32_t height) {
  std::vector<std::uint8_t> out(kPngSignature, kPngSignature + 8);
  std::uint8_t header[13];
  // The IHDR data start at 16, after 8 signature bytes, 4 of length and 4 of type. Copying all 13
  // keeps the bit depth, colour type and interlacing of the file; only the two sizes are then
  // overwritten, high byte first.
  std::memcpy(header, png.data() + 16, 13);
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  AppendChunk(out, "IHDR", header);
  PngChunkCursor cursor(png);
  PngChunk chunk;
  bool inFrame = false;
  while (cursor.Next(chunk)) {
    if (chunk.Type == "PLTE" || chunk.Type == "tRNS") {
      AppendChunk(out, chunk.Type, chunk.Data);
    } else if (chunk.Offset == frameControlOffset) {
      inFrame = true;
    } else if (inFrame && chunk.Type == "fdAT" && chunk.Length >= 4) {
      // The first 4 bytes of an fdAT are its sequence number, which IDAT does not have.
      AppendChunk(out, "IDAT", chunk.Data.subspan(4));
    } else if (inFrame && (chunk.Type == "fcTL" || chunk.Type == "IEND")) {
      // The next frame control ends this frame's data; reading on would append another frame's
      // payload.
      break;
    }
  }
  AppendChunk(out, "IEND", {});
  return out;
}

struct FrameControl {
  std::size_t Offset = 0;
  bool UsesImageData = false;
};

// Lists the frame controls in file order. One that comes before the first IDAT takes the image
// data as its frame; if IDAT comes first, the default image is no frame and the controls after it
// rely on fdAT.
std::vector<FrameControl> FindFrameControls(ByteSpan png) {
  std::vector<FrameControl> controls;
  PngChunkCursor cursor(png);
  PngChunk chunk;
  bool seenImageData = false;
  while (cursor.Next(chunk) && chunk.Type != "IEND") {
    if (chunk.Type == "IDAT") seenImageData = true;
    if (chunk.Type == "fcTL") controls.push_back({chunk.Offset, !seenImageData});
  }
  return controls;
}

void DrawFrame(OfficeRasterImage& canvas, const OfficeRasterImage& frame, const OfficeRasterFrameInfo& info) {
  const ByteSpan pixels = frame.Pixels();
  for (std::int32_t y = 0; y < frame.Height(); ++y) {
    for (std::int32_t x = 0; x < frame.Width(); ++x) {
      const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * frame.Width() + x) * 4;
      const OfficeColor colour(p[0], p[1], p[2], p[3]);
      if (info.Blend == OfficeRasterFrameBlend::Source) {
        canvas.SetPixel(info.X + x, info.Y + y, colour);
      } else {
        canvas.BlendPixel(info.X + x, info.Y + y, colour);
      }
    }
  }
}

void ClearArea(OfficeRasterImage& canvas, const OfficeRasterFrameInfo& info) {
  for (std::int32_t y = 0; y < info.Height; ++y) {
    for (std::int32_t x = 0; x < info.Width; ++x) canvas.SetPixel(info.X + x, info.Y + y, OfficeColor());
  }
}

}  // namespace

// One pass with a small state machine. frameHasData starts true so that the first fcTL is not
// taken to follow an empty frame, and each fcTL then clears it until its data turn up.
bool HasValidStructure(ByteSpan png) noexcept {
  PngChunkCursor cursor(png);
  PngChunk chunk;
  std::uint32_t nextSequence = 0;
  bool seenControl = false, seenImageData = false, imageDataEnded = false;
  bool frameUsesImageData = false, frameHasData = true;
  while (cursor.Next(chunk) && chunk.Type != "IEND") {
    if (chunk.Type == "acTL") {
      if (seenImageData) return false;
      seenControl = true;
    } else if (chunk.Type == "fcTL" || chunk.Type == "fdAT") {
      if (chunk.Length < 4 || U32BE(chunk.Data, 0) != nextSequence++) return false;
      if (chunk.Type == "fcTL") {
        if (!frameHasData) return false;
        frameHasData = false;
        frameUsesImageData = !seenImageData;
      } else {
        if (!seenImageData || frameUsesImageData) return false;
        frameHasData = true;
      }
    } else if (chunk.Type == "IDAT") {
      if (imageDataEnded) return false;
      seenImageData = true;
      if (frameUsesImageData) frameHasData = true;
    }
    // Any other chunk after an IDAT closes the run, so IDAT, tEXt, IDAT is refused at the second
    // IDAT.
    if (seenImageData && chunk.Type != "IDAT") imageDataEnded = true;
  }
  // frameHasData is tested once more here because no later fcTL would reveal that the last frame
  // is empty.
  return !cursor.Malformed() && seenControl && seenImageData && frameHasData;
}

std::optional<OfficeRasterImage> DecodeFrame(ByteSpan png, const OfficeRasterContainerInfo& container,
                                             std::int32_t frameIndex, std::int64_t maximumPixels,
                                             std::int64_t retainedBytes, const CancellationToken& token) {
  const std::vector<FrameControl> controls = FindFrameControls(png);
  // The counts must agree, since the loop below uses one index for both lists.
  if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= controls.size() ||
      controls.size() != container.Frames.size())
    return std::nullopt;
  std::int64_t canvasPixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(container.Width, container.Height, canvasPixels,
                                               maximumPixels))
    return std::nullopt;
  OfficeRasterImage canvas(container.Width, container.Height);
  std::optional<OfficeRasterImage> previous;
  // Eight bytes a pixel stand for two RGBA canvases, the one drawn on and the saved copy: a 100 by
  // 100 canvas adds 80000.
  const std::int64_t retained = retainedBytes + 8 * canvasPixels;
  for (std::int32_t i = 0; i <= frameIndex; ++i) {
    token.ThrowIfCancellationRequested();
    const OfficeRasterFrameInfo& info = container.Frames[static_cast<std::size_t>(i)];
    // A frame's disposal is carried out only when the next one is about to be drawn, so the
    // requested frame is returned as shown, before its own disposal.
    if (i > 0) {
      const OfficeRasterFrameInfo& before = container.Frames[static_cast<std::size_t>(i - 1)];
      if (before.Disposal == OfficeRasterFrameDisposal::RestoreBackground) ClearArea(canvas, before);
      if (before.Disposal == OfficeRasterFrameDisposal::RestorePrevious && previous) canvas = *previous;
    }
    // The copy must be taken after the earlier frame's disposal and before this frame is drawn.
    // The requested frame needs none, as nothing is drawn after it.
    if (info.Disposal == OfficeRasterFrameDisposal::RestorePrevious && i < frameIndex)
      previous = canvas.Clone();
    const FrameControl& control = controls[static_cast<std::size_t>(i)];
    std::optional<OfficeRasterImage> frame;
    if (control.UsesImageData) {
      frame = PngCodec::Decode(png, maximumPixels, retained, token);
    } else {
      const std::vector<std::uint8_t> wrapped =
          RewrapFrame(png, control.Offset, static_cast<std::uint32_t>(info.Width),
                      static_cast<std::uint32_t>(info.Height));
      frame = PngCodec::Decode(wrapped, maximumPixels, retained, token);
    }
    if (!frame || frame->Width() != info.Width || frame->Height() != info.Height) return std::nullopt;
    DrawFrame(canvas, *frame, info);
  }
  return canvas;
}

}  // namespace marlune::core::images::ApngCodec
