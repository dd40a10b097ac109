/*
 * Decodes a JPEG held in memory into opaque RGBA through libjpeg. Decode installs the error
 * manager, reads the header, refuses frames by size, component count and memory, and only then
 * allocates one buffer of four bytes a pixel. The scanlines land tightly packed at the front of
 * that buffer and are widened in place, so no second pixel buffer is needed. One Decompressor
 * carries the libjpeg state from the header to the last scanline.
 */
#include "core/images/codecs/JpegCodec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <vector>

#include "core/images/codecs/JpegErrors.h"
#include "core/images/raster/OfficeRasterGuards.h"

// libjpeg ends every error with error_exit, which longjmps here. Each call
// sits in a small function whose frame holds only plain data between its
// setjmp and the call; buffers live in the callers.
namespace marlune::core::images::JpegCodec {
namespace {

// Info.err points into Errors of the same object, so a Decompressor must stay where it is once the
// manager is installed. Created stays false when creation itself fails, and the destructor then
// leaves Info alone.
struct Decompressor {
  jpeg_decompress_struct Info{};
  JpegErrorManager Errors{};
  bool Created = false;
  ~Decompressor() {
    if (Created) jpeg_destroy_decompress(&Info);
  }
};

struct FrameHeader {
  JDIMENSION Width = 0;
  JDIMENSION Height = 0;
  int Components = 0;
  bool Progressive = false;
  bool Adobe = false;
  long CoefficientBytes = 0;
};

bool ReadHeader(Decompressor* d, const unsigned char* data, unsigned long size, FrameHeader* header) {
  // Armed for this frame only: ReadScanlines arms the jump again, since jumping into a function
  // that has returned is undefined.
  if (setjmp(d->Errors.Jump)) return false;
  jpeg_create_decompress(&d->Info);
  d->Created = true;
  jpeg_mem_src(&d->Info, data, size);
  if (jpeg_read_header(&d->Info, TRUE) != JPEG_HEADER_OK) return false;
  header->Width = d->Info.image_width;
  header->Height = d->Info.image_height;
  header->Components = d->Info.num_components;
  header->Progressive = d->Info.progressive_mode != 0;
  header->Adobe = d->Info.saw_Adobe_marker != 0;
  // A progressive frame keeps every coefficient of every component: 64
  // samples of 2 bytes per 8 x 8 block.
  long coefficients = 0;
  for (int c = 0; c < d->Info.num_components; ++c) {
    const jpeg_component_info& component = d->Info.comp_info[c];
    const long blocksWide = (static_cast<long>(d->Info.image_width) * component.h_samp_factor +
                             8L * d->Info.max_h_samp_factor - 1) /
                            (8L * d->Info.max_h_samp_factor);
    const long blocksHigh = (static_cast<long>(d->Info.image_height) * component.v_samp_factor +
                             8L * d->Info.max_v_samp_factor - 1) /
                            (8L * d->Info.max_v_samp_factor);
    // The added sampling factors cover the rounding up to whole MCUs. A 1000 x 1000 picture with 2
    // x 2 luma sampling has 125 x 125 luma blocks, counted as 127 x 127 x 128 = 2,064,512 bytes,
    // and 63 x 63 blocks per chroma component, counted as 64 x 64 x 128 = 524,288.
    coefficients += (blocksWide + component.h_samp_factor) * (blocksHigh + component.v_samp_factor) * 128;
  }
  header->CoefficientBytes = coefficients;
  return true;
}

bool ReadScanlines(Decompressor* d, bool smooth, long memoryLimit, unsigned char* out, std::size_t rowBytes,
                   int components) {
  if (setjmp(d->Errors.Jump)) return false;
  // jpeg_read_header fills these parameters with defaults and jpeg_start_decompress acts on them,
  // so they must be set between the two.
  d->Info.dct_method = JDCT_ISLOW;
  d->Info.do_fancy_upsampling = smooth ? TRUE : FALSE;
  d->Info.mem->max_memory_to_use = memoryLimit;
  // libjpeg converts YCCK to CMYK but not to RGB; ExpandToRgba does the last step for four
  // components.
  d->Info.out_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_start_decompress(&d->Info);
  while (d->Info.output_scanline < d->Info.output_height) {
    JSAMPROW row = out + static_cast<std::size_t>(d->Info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&d->Info, &row, 1);
  }
  jpeg_finish_decompress(&d->Info);
  return true;
}

// Samples to RGBA in place from the end backwards, so that the wider pixels
// never overwrite samples not yet read. CMYK follows the usual device
// formula R = 255 x (1 - C) x (1 - K) (and so on); files with an Adobe
// marker store the inks inverted (0 is full ink), as Photoshop writes them.
void ExpandToRgba(std::vector<std::uint8_t>& pixels, std::size_t count, int components, bool inverted) {
  for (std::size_t i = count; i-- > 0;) {
    std::uint8_t* out = pixels.data() + i * 4;
    const std::uint8_t* in = pixels.data() + i * static_cast<std::size_t>(components);
    std::uint8_t r = 0, g = 0, b = 0;
    if (components == 1) {
      r = g = b = in[0];
    } else if (components == 3) {
      r = in[0];
      g = in[1];
      b = in[2];
    } else {
      // From here c, m, y and k hold the light left by each ink, 255 for no ink: c = 200 and k =
      // 128 give (25,600 + 127) / 255 = 100.
      const int c = inverted ? in[0] : 255 - in[0];
      const int m = inverted ? in[1] : 255 - in[1];
      const int y = inverted ? in[2] : 255 - in[2];
      const int k = inverted ? in[3] : 255 - in[3];
      r = static_cast<std::uint8_t>((c * k + 127) / 255);
      g = static_cast<std::uint8_t>((m * k + 127) / 255);
      b = static_cast<std::uint8_t>((y * k + 127) / 255);
    }
    // Stored only after the samples are in locals, because in and out overlap in the first pixels
    // and coincide for every four-component pixel.
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = 255;
  }
}

}  // namespace

bool SupportsFrame(std::uint8_t marker, std::uint32_t precision) noexcept {
  const bool type = marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
  return type && precision == 8;
}

std::optional<OfficeRasterImage> Decode(ByteSpan jpeg, const DecodeSettings& settings,
                                        const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  if (jpeg.empty()) return std::nullopt;
  Decompressor d;
  d.Info.err = d.Errors.Install();
  FrameHeader header;
  if (!ReadHeader(&d, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &header)) return std::nullopt;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(header.Width, header.Height, pixels, settings.MaximumPixels))
    return std::nullopt;
  if (header.Components != 1 && header.Components != 3 && header.Components != 4) return std::nullopt;
  const std::int64_t output = 4 * pixels;
  // What the file, the output and the caller's retained bytes leave for libjpeg. A 4000 x 3000
  // picture takes 48,000,000 bytes of output alone.
  const std::int64_t memoryLimit = OfficeRasterGuards::kWorkingSetLimit - settings.RetainedBytes -
                                   static_cast<std::int64_t>(jpeg.size()) - output;
  if (memoryLimit <= 0 || (header.Progressive && header.CoefficientBytes > memoryLimit)) return std::nullopt;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(output));
  token.ThrowIfCancellationRequested();
  const std::size_t rowBytes = static_cast<std::size_t>(header.Width) * header.Components;
  if (!ReadScanlines(&d, settings.SmoothChromaUpsampling, static_cast<long>(memoryLimit), buffer.data(),
                     rowBytes, header.Components))
    return std::nullopt;
  ExpandToRgba(buffer, static_cast<std::size_t>(pixels), header.Components, header.Adobe);
  return OfficeRasterImage::AdoptRgba32(static_cast<std::int32_t>(header.Width),
                                        static_cast<std::int32_t>(header.Height), std::move(buffer));
}

}  // namespace marlune::core::images::JpegCodec
