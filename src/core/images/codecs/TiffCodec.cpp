/*
 * Reads TIFF pages from bytes in memory through libtiff, either as size and resolution records or
 * as RGBA pixels. Each public function opens its own TiffFile, so nothing carries over from one
 * call to the next. Within a call the shared state is libtiff's current directory: ReadPage and
 * ReadCurrentPage work on whichever page is current, and their callers move it with
 * TIFFReadDirectory or TIFFSetDirectory. ReadCurrentPage checks the limits, lets libtiff fill a
 * raster, reorders that into bytes and then has Unpremultiply restore straight alpha.
 */
#include "core/images/codecs/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "core/images/raster/OfficeRasterGuards.h"

// libtiff reports through the handlers of each open file, never through the
// process-wide ones that other code in the host may have set.
namespace marlune::core::images::TiffCodec {
namespace {

// A read cursor over bytes that the caller owns. Nothing is copied, so those bytes must outlive
// the open file.
struct MemoryFile {
  const std::uint8_t* Data;
  toff_t Size;
  toff_t Position;
};

tmsize_t ReadProc(thandle_t handle, void* out, tmsize_t count) {
  auto* file = static_cast<MemoryFile*>(handle);
  // Zero signals the end of the data. The position test also keeps the unsigned subtraction below
  // from wrapping: with size 100, position 90 and count 64, the read gives 10 bytes.
  if (count <= 0 || file->Position >= file->Size) return 0;
  const toff_t take = std::min<toff_t>(static_cast<toff_t>(count), file->Size - file->Position);
  std::memcpy(out, file->Data + file->Position, static_cast<std::size_t>(take));
  file->Position += take;
  return static_cast<tmsize_t>(take);
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) {
  return 0;
}
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = file->Position;
  if (whence == SEEK_END) base = file->Size;
  // toff_t is unsigned, so a negative offset arrives wrapped and the addition wraps it back: -4
  // from position 10 gives 6. A position past the end is accepted, and ReadProc then returns 0.
  file->Position = base + offset;
  return file->Position;
}
int CloseProc(thandle_t) {
  return 0;
}
toff_t SizeProc(thandle_t handle) {
  return static_cast<MemoryFile*>(handle)->Size;
}
int MapProc(thandle_t handle, void** base, toff_t* size) {
  auto* file = static_cast<MemoryFile*>(handle);
  *base = const_cast<std::uint8_t*>(file->Data);
  *size = file->Size;
  return 1;
}
void UnmapProc(thandle_t, void*, toff_t) {}

int Quiet(TIFF*, void*, const char*, const char*, va_list) {
  return 1;  // handled: the process-wide handler is not called
}

// The open file and its options, closed however the caller's frame ends.
class TiffFile {
 public:
  // When an allocation or the open fails, tiff_ stays null, so callers must test Get() before they
  // use the file.
  explicit TiffFile(ByteSpan bytes) : memory_{bytes.data(), bytes.size(), 0} {
    options_ = TIFFOpenOptionsAlloc();
    if (!options_) return;
    // The handlers are set before the open so that messages raised while the first directory is
    // read are silenced too.
    TIFFOpenOptionsSetErrorHandlerExtR(options_, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options_, Quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options_, OfficeRasterGuards::kWorkingSetLimit);
    // The m in the mode turns memory mapping off, so libtiff fetches its data through ReadProc and
    // SeekProc. It keeps the address of memory_ as its handle.
    tiff_ = TIFFClientOpenExt("memory", "rm", &memory_, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                              MapProc, UnmapProc, options_);
  }
  ~TiffFile() {
    if (tiff_) TIFFClose(tiff_);
    if (options_) TIFFOpenOptionsFree(options_);
  }
  // A copy would share the libtiff handle, which still points at the first object's memory_, and
  // would close it a second time.
  TiffFile(const TiffFile&) = delete;
  TiffFile& operator=(const TiffFile&) = delete;
  TIFF* Get() const noexcept { return tiff_; }

 private:
  MemoryFile memory_;
  TIFFOpenOptions* options_ = nullptr;
  TIFF* tiff_ = nullptr;
};

TiffPage ReadPage(TIFF* tiff) {
  TiffPage page;
  std::uint32_t width = 0, height = 0;
  std::uint16_t orientation = 1, unit = RESUNIT_INCH;
  float x = 0, y = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  // Tags hold unsigned 32-bit sizes. Clamping turns 4,000,000,000 into 2,147,483,647 instead of a
  // negative number.
  page.Width = static_cast<std::int32_t>(std::min<std::uint32_t>(width, 0x7FFFFFFF));
  page.Height = static_cast<std::int32_t>(std::min<std::uint32_t>(height, 0x7FFFFFFF));
  page.Orientation = orientation;
  // Dots per centimetre times 2.54 are dots per inch, so 100 becomes 254. For other units the
  // factor is 0, which leaves both dpi values empty.
  const double factor = unit == RESUNIT_INCH ? 1 : unit == RESUNIT_CENTIMETER ? 2.54 : 0;
  if (factor > 0 && TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && x > 0) page.HorizontalDpi = x * factor;
  if (factor > 0 && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) && y > 0) page.VerticalDpi = y * factor;
  return page;
}

// RGBA from libtiff's premultiplied raster, with straight alpha.
void Unpremultiply(std::vector<std::uint8_t>& pixels) {
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const int alpha = pixels[i + 3];
    if (alpha == 255) continue;
    for (int c = 0; c < 3; ++c) {
      // Adding alpha / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
      // minimum catches a channel larger than its alpha, such as 200 at alpha 100, which would
      // give 510. Alpha 0 is handled apart because it cannot divide.
      pixels[i + c] =
          alpha == 0 ? 0
                     : static_cast<std::uint8_t>(std::min(255, (pixels[i + c] * 255 + alpha / 2) / alpha));
    }
  }
}

std::optional<OfficeRasterImage> ReadCurrentPage(TIFF* tiff, std::int64_t maximumPixels,
                                                 std::int64_t retainedBytes, std::int64_t encodedBytes) {
  std::uint32_t width = 0, height = 0;
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
    return std::nullopt;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, pixels, maximumPixels)) return std::nullopt;
  // The encoded file, the bytes the caller already holds and four bytes for each pixel must fit
  // together, and this is settled before the buffer is allocated.
  if (retainedBytes + encodedBytes + 4 * pixels > OfficeRasterGuards::kWorkingSetLimit) return std::nullopt;
  // libtiff writes its reason for a refusal here and expects room for 1024 characters. The text is
  // not passed on.
  char message[1024];
  if (!TIFFRGBAImageOK(tiff, message)) return std::nullopt;
  // Stored order: the raster reader flips rows for orientations 1 to 4 but
  // never transposes, so the orientation is applied by the caller instead.
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  // The raster reader fills 32-bit words; they are turned into RGBA bytes
  // in place, so the page needs one buffer only.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * 4);
  auto* raster = reinterpret_cast<std::uint32_t*>(rgba.data());
  // The last argument makes libtiff stop at the first error, so a damaged page is refused instead
  // of being returned partly filled.
  if (!TIFFReadRGBAImageOriented(tiff, width, height, raster, ORIENTATION_TOPLEFT, 1)) return std::nullopt;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    std::uint32_t value = 0;
    // The whole word is copied out first, because the four writes below overwrite the bytes it
    // came from.
    std::memcpy(&value, rgba.data() + i, 4);
    rgba[i] = static_cast<std::uint8_t>(TIFFGetR(value));
    rgba[i + 1] = static_cast<std::uint8_t>(TIFFGetG(value));
    rgba[i + 2] = static_cast<std::uint8_t>(TIFFGetB(value));
    rgba[i + 3] = static_cast<std::uint8_t>(TIFFGetA(value));
  }
  Unpremultiply(rgba);
  return OfficeRasterImage::AdoptRgba32(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                        std::move(rgba));
}

}  // namespace

std::optional<std::vector<TiffPage>> DescribePages(ByteSpan tiff, std::int32_t maximumPages,
                                                   const CancellationToken& token) {
  TiffFile file(tiff);
  if (!file.Get()) return std::nullopt;
  std::vector<TiffPage> pages;
  for (;;) {
    token.ThrowIfCancellationRequested();
    // A file with too many pages gives no result, not a shortened list: with a maximum of 3, a
    // fourth page ends the call here.
    if (static_cast<std::int32_t>(pages.size()) >= maximumPages) return std::nullopt;
    pages.push_back(ReadPage(file.Get()));
    // Asking for the last directory first separates the normal end of the file from a next
    // directory that cannot be read.
    if (TIFFLastDirectory(file.Get())) return pages;
    if (!TIFFReadDirectory(file.Get())) return std::nullopt;
  }
}

std::optional<OfficeRasterImage> DecodePage(ByteSpan tiff, std::int32_t pageIndex, std::int64_t maximumPixels,
                                            std::int64_t retainedBytes, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  TiffFile file(tiff);
  // The sign is tested before the cast, since tdir_t is unsigned and -1 would turn into a large
  // page number.
  if (!file.Get() || pageIndex < 0 || !TIFFSetDirectory(file.Get(), static_cast<tdir_t>(pageIndex)))
    return std::nullopt;
  return ReadCurrentPage(file.Get(), maximumPixels, retainedBytes, static_cast<std::int64_t>(tiff.size()));
}

bool ValidatePages(ByteSpan tiff, std::int64_t maximumPixels, const CancellationToken& token) {
  TiffFile file(tiff);
  if (!file.Get()) return false;
  for (;;) {
    token.ThrowIfCancellationRequested();
    // The decoded page is a temporary that is released at the end of this statement, so one raster
    // at a time is held however many pages there are.
    if (!ReadCurrentPage(file.Get(), maximumPixels, 0, static_cast<std::int64_t>(tiff.size()))) return false;
    if (TIFFLastDirectory(file.Get())) return true;
    if (!TIFFReadDirectory(file.Get())) return false;
  }
}

}  // namespace marlune::core::images::TiffCodec
