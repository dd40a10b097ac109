/*
 * Reads, checks and writes PNG pictures in memory through libpng. Decode and Validate share
 * ReadHeader, which sets limits and strictness before the first chunk is read; Decode then fills a
 * full RGBA buffer, while Validate discards each row. Encode sizes its output for the worst case
 * up front, lets the write callback fill it and trims it at the end. The input and output cursors
 * are plain structs handed to the callbacks as libpng's io pointer.
 */
#include "core/images/codecs/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "core/Errors.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/math/Rounding.h"

// libpng reports every error by longjmp. Each call into it sits in a small
// function whose frame holds only plain data between its setjmp and the call;
// buffers and guards live in the callers, which longjmp never crosses, and
// the callbacks never throw.
namespace marlune::core::images::PngCodec {
namespace {

struct MemoryInput {
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t Position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // Position never passes Size, so the subtraction cannot wrap. With 10 bytes left a request for
  // 12 fails here and copies nothing.
  if (count > input->Size - input->Position) png_error(png, "PNG data end early");
  std::memcpy(out, input->Data + input->Position, count);
  input->Position += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}
// libpng requires that an error handler does not return; this one jumps to the setjmp armed last
// and drops the message.
void FailWithoutMessage(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Destroys the read structures however the caller's frame ends.
struct ReadStructs {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  // Info stays null when either creation fails, so callers need to test Info alone.
  ReadStructs() {
    Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailWithoutMessage, IgnoreWarning);
    if (Png) Info = png_create_info_struct(Png);
  }
  ~ReadStructs() { png_destroy_read_struct(&Png, &Info, nullptr); }
  // A copy would make two destructors free the same structures.
  ReadStructs(const ReadStructs&) = delete;
  ReadStructs& operator=(const ReadStructs&) = delete;
};

struct Header {
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  int Interlace = 0;
  std::size_t RowBytes = 0;
  int Passes = 1;
};

// Reads the header and sets the transforms to 8-bit RGBA (or, for a
// validation, leaves the samples as stored).
bool ReadHeader(png_structp png, png_infop info, MemoryInput* input, bool toRgba, png_uint_32 sideLimit,
                Header* header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, input, ReadFromMemory);
  // The limits and error actions must be in place before png_read_info, which already reads and
  // checks the chunks ahead of the image data. A bad CRC is fatal in ancillary chunks too, and
  // benign errors become real ones instead of warnings.
  png_set_user_limits(png, sideLimit, sideLimit);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_set_benign_errors(png, 0);
  png_read_info(png, info);
  header->Width = png_get_image_width(png, info);
  header->Height = png_get_image_height(png, info);
  header->Interlace = png_get_interlace_type(png, info);
  if (toRgba) {
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);
    // Scales by value instead of dropping the low byte: the 16-bit sample 255 becomes 1, not 0.
    png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // png_set_expand already turns a tRNS chunk into alpha, so an opaque alpha byte is added only
    // when the picture has neither.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  // Gives 7 passes for an Adam7 picture and 1 otherwise. It has to come before
  // png_read_update_info, which fixes the row layout; RowBytes read after that counts the
  // transformed row, so 10 RGB pixels take 40 bytes, not 30.
  header->Passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  header->RowBytes = png_get_rowbytes(png, info);
  return true;
}

// One pass over the rows into their places (an interlaced image is read pass
// by pass into the full buffer). Returns false on a decoding error.
bool ReadRows(png_structp png, png_bytepp rows, png_uint_32 height, int passes, bool readEnd,
              png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < passes; ++pass) {
    // Each pass writes only its own pixels into the row, so the rows must keep their content
    // between passes.
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, rows[y], nullptr);
  }
  // Decode passes false and stops after the last row; the chunks behind the image data are read by
  // Validate.
  if (readEnd) png_read_end(png, info);
  return true;
}

// Every row through one scratch row, then the chunks after the image data.
bool ReadRowsIntoScratch(png_structp png, png_bytep scratch, png_uint_32 height, int passes, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, scratch, nullptr);
  }
  png_read_end(png, info);
  return true;
}

// A picture within the pixel limit has no side longer than that limit, so this bounds each side
// early. The product of the sides is still checked by the callers. The cap is the largest side PNG
// allows.
png_uint_32 SideLimit(std::int64_t maximumPixels) {
  return static_cast<png_uint_32>(std::min<std::int64_t>(maximumPixels, 0x7FFFFFFF));
}

struct MemoryOutput {
  std::uint8_t* Data;
  std::size_t Capacity;
  std::size_t Size;
};

// The buffer has a fixed capacity because growing it could throw through libpng's frames.
// Exceeding it makes WritePng return false.
void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
  auto* output = static_cast<MemoryOutput*>(png_get_io_ptr(png));
  if (count > output->Capacity - output->Size) png_error(png, "PNG output bound exceeded");
  std::memcpy(output->Data + output->Size, data, count);
  output->Size += count;
}

// Needed although it does nothing: without a flush function libpng would use its default, which
// treats the io pointer as a FILE.
void FlushNothing(png_structp) {}

struct WriteStructs {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  WriteStructs() {
    Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailWithoutMessage, IgnoreWarning);
    if (Png) Info = png_create_info_struct(Png);
  }
  ~WriteStructs() { png_destroy_write_struct(&Png, &Info); }
  WriteStructs(const WriteStructs&) = delete;
  WriteStructs& operator=(const WriteStructs&) = delete;
};

bool WritePng(png_structp png, png_infop info, MemoryOutput* output, png_uint_32 width, png_uint_32 height,
              png_bytepp rows, const png_uint_32* pixelsPerMetre, int compressionLevel) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, output, WriteToMemory, FlushNothing);
  png_set_compression_level(png, compressionLevel);
  // Each row still starts with its filter type byte, which Encode counts in its bound.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (pixelsPerMetre) png_set_pHYs(png, info, pixelsPerMetre[0], pixelsPerMetre[1], PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// An inch is 0.0254 m, so 96 dpi give 3779.53, rounded to 3780. The clamp comes before the cast
// because converting a double outside the target range is undefined; 0 dpi becomes 1.
png_uint_32 PixelsPerMetre(double dpi) {
  const double value = math::RoundHalfToEven(dpi / 0.0254);
  return static_cast<png_uint_32>(std::clamp(value, 1.0, 4294967295.0));
}

}  // namespace

std::optional<OfficeRasterImage> Decode(ByteSpan png, std::int64_t maximumPixels, std::int64_t retainedBytes,
                                        const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  ReadStructs structs;
  if (!structs.Info) return std::nullopt;
  MemoryInput input{png.data(), png.size(), 0};
  Header header;
  if (!ReadHeader(structs.Png, structs.Info, &input, true, SideLimit(maximumPixels), &header))
    return std::nullopt;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(header.Width, header.Height, pixels, maximumPixels))
    return std::nullopt;
  // The row pointers and the adopted image rely on exactly four bytes a pixel, so any other layout
  // is refused.
  if (header.RowBytes != static_cast<std::size_t>(header.Width) * 4) return std::nullopt;
  // Counts the input, the RGBA output and 8 bytes a row for the pointer table, before either
  // vector is allocated.
  const std::int64_t working = retainedBytes + static_cast<std::int64_t>(png.size()) + 4 * pixels +
                               8 * static_cast<std::int64_t>(header.Height);
  if (working > OfficeRasterGuards::kWorkingSetLimit) return std::nullopt;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(pixels) * 4);
  std::vector<png_bytep> rows(header.Height);
  for (png_uint_32 y = 0; y < header.Height; ++y)
    rows[y] = buffer.data() + static_cast<std::size_t>(y) * header.RowBytes;
  token.ThrowIfCancellationRequested();
  if (!ReadRows(structs.Png, rows.data(), header.Height, header.Passes, false, structs.Info))
    return std::nullopt;
  return OfficeRasterImage::AdoptRgba32(static_cast<std::int32_t>(header.Width),
                                        static_cast<std::int32_t>(header.Height), std::move(buffer));
}

bool Validate(ByteSpan png, std::int64_t maximumPixels, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  ReadStructs structs;
  if (!structs.Info) return false;
  MemoryInput input{png.data(), png.size(), 0};
  Header header;
  if (!ReadHeader(structs.Png, structs.Info, &input, false, SideLimit(maximumPixels), &header)) return false;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(header.Width, header.Height, pixels, maximumPixels))
    return false;
  // Rows keep their stored depth here, so a 1-bit row of 1000 pixels needs only 125 bytes.
  std::vector<std::uint8_t> scratch(header.RowBytes);
  return ReadRowsIntoScratch(structs.Png, scratch.data(), header.Height, header.Passes, structs.Info);
}

std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, std::optional<EncodeResolution> resolution,
                                 const CancellationToken& token, int compressionLevel) {
  token.ThrowIfCancellationRequested();
  WriteStructs structs;
  if (!structs.Info) throw std::bad_alloc();
  const auto width = static_cast<png_uint_32>(image.Width());
  const auto height = static_cast<png_uint_32>(image.Height());
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // Deflate at any level never grows the rows by more than its stored-block
  // overhead; the chunks add a few hundred bytes.
  const std::size_t raw = (rowBytes + 1) * height;
  // For 100 x 100 pixels raw is 401 x 100 = 40,100 and the bound 40,100 + 200 + 80 + 1024 = 41,404
  // bytes.
  std::vector<std::uint8_t> out(raw + raw / 1000 * 5 + (raw / 8192 + 1) * 16 + 1024);
  std::vector<png_bytep> rows(height);
  const std::uint8_t* pixels = image.Pixels().data();
  // png_write_image takes non-const rows but only reads them.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(pixels + y * rowBytes);
  png_uint_32 pixelsPerMetre[2] = {0, 0};
  if (resolution) {
    pixelsPerMetre[0] = PixelsPerMetre(resolution->HorizontalDpi);
    pixelsPerMetre[1] = PixelsPerMetre(resolution->VerticalDpi);
  }
  MemoryOutput output{out.data(), out.size(), 0};
  if (!WritePng(structs.Png, structs.Info, &output, width, height, rows.data(),
                resolution ? pixelsPerMetre : nullptr, compressionLevel))
    throw InvalidOperationError("The PNG encoder failed.");
  // Cuts the worst-case buffer down to the bytes actually written.
  out.resize(output.Size);
  token.ThrowIfCancellationRequested();
  return out;
}

}  // namespace marlune::core::images::PngCodec
