/*
 * Reads GIF data from memory through giflib, either to compose one chosen frame or to test that
 * the frames decode. Both entry points open a GifReader over the bytes and walk the records in
 * file order up to the terminator. giflib is a forward-only reader, so the data of an extension or
 * image must be read or skipped to its end before the next record type is asked for. While
 * composing, the canvas, the saved copy and the last frame's disposal and rectangle carry over
 * from one frame to the next.
 */
#include "core/images/codecs/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::GifCodec {
namespace {

struct MemoryInput {
  const std::uint8_t* Data;
  std::size_t Size;
  // Stays at or below Size, so that the subtraction in ReadFromMemory cannot wrap around.
  std::size_t Position;
};

// giflib's read callback. Near the end of the data it hands over what is left and returns that
// smaller count, which giflib takes as a failed read; a negative count is treated as zero.
int ReadFromMemory(GifFileType* file, GifByteType* out, int count) {
  auto* input = static_cast<MemoryInput*>(file->UserData);
  const std::size_t take =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), input->Size - input->Position);
  std::memcpy(out, input->Data + input->Position, take);
  input->Position += take;
  return static_cast<int>(take);
}

// Closes the decoder however the caller's frame ends.
struct GifReader {
  MemoryInput Input;
  GifFileType* File = nullptr;
  explicit GifReader(ByteSpan gif) : Input{gif.data(), gif.size(), 0} {
    int error = 0;
    // giflib keeps the address of Input for its later reads, so a reader must stay where it was
    // built; this is why copying is deleted. File stays null when the data do not open as a GIF.
    File = DGifOpen(&Input, ReadFromMemory, &error);
  }
  ~GifReader() {
    int error = 0;
    if (File) DGifCloseFile(File, &error);
  }
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;
};

bool SkipExtensionBlocks(GifFileType* file) {
  GifByteType* block = nullptr;
  do {
    if (DGifGetExtensionNext(file, &block) == GIF_ERROR) return false;
  } while (block != nullptr);
  return true;
}

// Steps over the compressed blocks without unpacking them, up to the null block that marks their
// end.
bool SkipImageData(GifFileType* file) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(file, &codeSize, &block) == GIF_ERROR) return false;
  while (block != nullptr) {
    if (DGifGetCodeNext(file, &block) == GIF_ERROR) return false;
  }
  return true;
}

// The rows of a frame in file order: interlaced frames arrive in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  // For a height of 10 the passes give rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, so each
  // row appears once.
  constexpr int kStart[4] = {0, 4, 2, 1};
  constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  }
  return order;
}

struct Control {
  int Disposal = 0;
  // Pixel values are unsigned, so -1 matches none of them and means no transparent colour.
  int Transparent = -1;
};

struct FrameRect {
  int Left, Top, Width, Height;
};

// The rectangle must lie inside the canvas, as nothing is checked here; Decode passes only
// rectangles that it has already tested.
void ClearRect(std::vector<std::uint8_t>& canvas, int canvasWidth, const FrameRect& rect) {
  for (int y = rect.Top; y < rect.Top + rect.Height; ++y) {
    std::memset(canvas.data() + (static_cast<std::size_t>(y) * canvasWidth + rect.Left) * 4, 0,
                static_cast<std::size_t>(rect.Width) * 4);
  }
}

}  // namespace

std::optional<OfficeRasterImage> Decode(ByteSpan gif, std::int32_t frameIndex, std::int64_t maximumPixels,
                                        std::int32_t& frameCount, const CancellationToken& token) {
  frameCount = 0;
  GifReader reader(gif);
  GifFileType* file = reader.File;
  if (!file) return std::nullopt;
  const int canvasWidth = file->SWidth;
  const int canvasHeight = file->SHeight;
  std::int64_t canvasPixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(canvasWidth, canvasHeight, canvasPixels, maximumPixels))
    return std::nullopt;
  // The canvas and, for frames that restore the previous canvas, its copy.
  if (static_cast<std::int64_t>(gif.size()) + 8 * canvasPixels > OfficeRasterGuards::kWorkingSetLimit)
    return std::nullopt;
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(canvasPixels) * 4, 0);
  std::vector<std::uint8_t> previous;
  std::vector<GifPixelType> line;
  Control control;
  Control pendingDisposal;
  FrameRect lastRect{0, 0, 0, 0};
  for (;;) {
    token.ThrowIfCancellationRequested();
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(file, &record) == GIF_ERROR) return std::nullopt;
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(file, &code, &block) == GIF_ERROR) return std::nullopt;
      // giflib puts the block's length in its first byte and the data after it; a control block
      // needs four data bytes.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        GraphicsControlBlock gcb{};
        DGifExtensionToGCB(block[0], block + 1, &gcb);
        control = {gcb.DisposalMode, gcb.TransparentColor};
      }
      // A null block means that the extension has already ended, and asking for more would read
      // into the next record.
      if (block != nullptr && !SkipExtensionBlocks(file)) return std::nullopt;
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) return std::nullopt;
    if (DGifGetImageDesc(file) == GIF_ERROR) return std::nullopt;
    const std::int32_t index = frameCount++;
    // Later frames are still walked, because frameCount must cover the whole file. A broken record
    // after the chosen frame therefore fails the call as well.
    if (index > frameIndex) {
      if (!SkipImageData(file)) return std::nullopt;
      control = Control();
      continue;
    }
    const GifImageDesc& desc = file->Image;
    const FrameRect rect{desc.Left, desc.Top, desc.Width, desc.Height};
    if (rect.Width <= 0 || rect.Height <= 0 || rect.Left + rect.Width > canvasWidth ||
        rect.Top + rect.Height > canvasHeight)
      return std::nullopt;
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : file->SColorMap;
    if (!colours) return std::nullopt;
    // The disposal of the frame before takes effect now.
    if (pendingDisposal.Disposal == DISPOSE_BACKGROUND) ClearRect(canvas, canvasWidth, lastRect);
    if (pendingDisposal.Disposal == DISPOSE_PREVIOUS && !previous.empty()) canvas = previous;
    // The chosen frame's own disposal is never carried out, so it needs no copy.
    if (control.Disposal == DISPOSE_PREVIOUS && index < frameIndex) previous = canvas;
    line.resize(static_cast<std::size_t>(rect.Width));
    for (const int y : RowOrder(rect.Height, desc.Interlace)) {
      if (DGifGetLine(file, line.data(), rect.Width) == GIF_ERROR) return std::nullopt;
      std::uint8_t* row =
          canvas.data() + (static_cast<std::size_t>(rect.Top + y) * canvasWidth + rect.Left) * 4;
      for (int x = 0; x < rect.Width; ++x) {
        const int value = line[static_cast<std::size_t>(x)];
        // Skipped pixels keep what the canvas already shows. Indices beyond the palette are
        // treated the same way, which also keeps the lookup within its bounds.
        if (value == control.Transparent || value >= colours->ColorCount) continue;
        const GifColorType& colour = colours->Colors[value];
        row[x * 4] = colour.Red;
        row[x * 4 + 1] = colour.Green;
        row[x * 4 + 2] = colour.Blue;
        row[x * 4 + 3] = 255;
      }
    }
    pendingDisposal = control;
    lastRect = rect;
    // Control data apply to the next image only, so a frame without its own gets the defaults.
    control = Control();
  }
  if (frameCount <= frameIndex) return std::nullopt;
  return OfficeRasterImage::AdoptRgba32(canvasWidth, canvasHeight, std::move(canvas));
}

// Draws nothing, so the row order of interlaced frames does not matter and neither palette nor
// canvas is consulted. Data that reach the terminator without any image also pass.
bool ValidateFrames(ByteSpan gif, const CancellationToken& token) {
  GifReader reader(gif);
  GifFileType* file = reader.File;
  if (!file) return false;
  std::vector<GifPixelType> line;
  for (;;) {
    token.ThrowIfCancellationRequested();
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(file, &record) == GIF_ERROR) return false;
    if (record == TERMINATE_RECORD_TYPE) return true;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(file, &code, &block) == GIF_ERROR) return false;
      if (block != nullptr && !SkipExtensionBlocks(file)) return false;
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(file) == GIF_ERROR) return false;
    const int width = file->Image.Width;
    if (width <= 0 || file->Image.Height <= 0) return false;
    line.resize(static_cast<std::size_t>(width));
    for (int y = 0; y < file->Image.Height; ++y) {
      if (DGifGetLine(file, line.data(), width) == GIF_ERROR) return false;
    }
  }
}

}  // namespace marlune::core::images::GifCodec
