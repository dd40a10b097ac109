/*
 * Encodes a picture as TIFF by letting libtiff write into a growing memory buffer. Encode owns the
 * buffer, TiffWriter owns the libtiff handle, and the procedures below act as the file operations
 * between them, sharing the buffer's current position. The tags have to be set before the first
 * scanline, rows go in from top to bottom, and Finish must succeed before the buffer is taken.
 */
#include "core/images/encoding/TiffEncoder.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstring>

#include "core/Errors.h"
#include "core/images/encoding/OfficeRasterImageEncoder.h"
#include "core/images/raster/OfficeRasterGuards.h"

// libtiff reports through the handlers of each open file; they are quiet,
// and the write procedures report a full or failed buffer by a short count
// instead of throwing through the library.
namespace marlune::core::images::TiffEncoder {
namespace {

// Position may lie beyond the end of Bytes after a seek: a read there returns nothing, and a write
// grows the buffer and leaves zeros in the gap.
struct GrowingFile {
  std::vector<std::uint8_t> Bytes;
  toff_t Position = 0;
};

tmsize_t ReadProc(thandle_t handle, void* out, tmsize_t count) {
  auto* file = static_cast<GrowingFile*>(handle);
  if (count <= 0 || file->Position >= file->Bytes.size()) return 0;
  const toff_t take = std::min<toff_t>(static_cast<toff_t>(count), file->Bytes.size() - file->Position);
  std::memcpy(out, file->Bytes.data() + file->Position, static_cast<std::size_t>(take));
  file->Position += take;
  return static_cast<tmsize_t>(take);
}
// All or nothing: the return value is either the full count or 0, and on 0 neither the contents
// nor the position change. The size cap is tested before the resize, so the buffer does not grow
// past it.
tmsize_t WriteProc(thandle_t handle, void* data, tmsize_t count) {
  auto* file = static_cast<GrowingFile*>(handle);
  if (count <= 0) return 0;
  const toff_t end = file->Position + static_cast<toff_t>(count);
  if (end > static_cast<toff_t>(OfficeRasterGuards::kMaximumEncodedBytes)) return 0;
  try {
    if (end > file->Bytes.size()) file->Bytes.resize(static_cast<std::size_t>(end));
  } catch (const std::bad_alloc&) {
    // The exception must not pass through libtiff's C frames, so running out of memory becomes a
    // failed write.
    return 0;
  }
  std::memcpy(file->Bytes.data() + file->Position, data, static_cast<std::size_t>(count));
  file->Position = end;
  return count;
}
// The offset is unsigned, and a backward seek works by wraparound: from position 10, an offset of
// -4 converted to toff_t gives 6.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<GrowingFile*>(handle);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = file->Position;
  if (whence == SEEK_END) base = file->Bytes.size();
  file->Position = base + offset;
  return file->Position;
}
// Nothing to release, since the buffer belongs to Encode and is read after the close.
int CloseProc(thandle_t) {
  return 0;
}
toff_t SizeProc(thandle_t handle) {
  return static_cast<GrowingFile*>(handle)->Bytes.size();
}
// Returning 0 tells libtiff that mapping is unavailable, so it uses ReadProc instead.
int MapProc(thandle_t, void**, toff_t*) {
  return 0;
}
void UnmapProc(thandle_t, void*, toff_t) {}

int Quiet(TIFF*, void*, const char*, const char*, va_list) {
  return 1;  // handled: the process-wide handler is not called
}

// The buffer must outlive this object, because closing the handle in the destructor can still
// write to it. If the options or the handle cannot be created, Get returns null and the caller has
// to test for it.
class TiffWriter {
 public:
  explicit TiffWriter(GrowingFile& file) {
    options_ = TIFFOpenOptionsAlloc();
    if (!options_) return;
    TIFFOpenOptionsSetErrorHandlerExtR(options_, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options_, Quiet, nullptr);
    tiff_ = TIFFClientOpenExt("memory", "w", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                              MapProc, UnmapProc, options_);
  }
  ~TiffWriter() {
    if (tiff_) TIFFClose(tiff_);
    if (options_) TIFFOpenOptionsFree(options_);
  }
  TiffWriter(const TiffWriter&) = delete;
  TiffWriter& operator=(const TiffWriter&) = delete;
  TIFF* Get() const noexcept { return tiff_; }
  // Writes the strips and the directory; the file is complete after this.
  bool Finish() {
    // TIFFClose returns no status, so the flush comes first to learn whether the writes succeeded.
    const bool written = TIFFFlush(tiff_) != 0;
    TIFFClose(tiff_);
    // Keeps the destructor from closing the handle a second time.
    tiff_ = nullptr;
    return written;
  }

 private:
  TIFFOpenOptions* options_ = nullptr;
  TIFF* tiff_ = nullptr;
};

// An override is recorded as given, without the clamping applied to the dpi values. For example,
// 3,780 per metre is written as 37.8 per centimetre.
void WriteResolution(TIFF* tiff, const OfficeTiffEncodeOptions& settings) {
  if (const std::optional<OfficeImageResolution>& resolution = settings.Resolution) {
    // A metre has no tag value: it is written per centimetre.
    const double perUnit = resolution->Unit() == 3 ? 0.01 : 1;
    const uint16_t unit = resolution->Unit() == 0   ? RESUNIT_NONE
                          : resolution->Unit() == 1 ? RESUNIT_INCH
                                                    : RESUNIT_CENTIMETER;
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(resolution->Horizontal() * perUnit));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(resolution->Vertical() * perUnit));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, unit);
    return;
  }
  const auto dpi = [](double value) {
    return static_cast<float>(OfficeRasterImageEncoder::NormalizeDpi(OfficeImageExportFormat::Tiff, value));
  };
  TIFFSetField(tiff, TIFFTAG_XRESOLUTION, dpi(settings.HorizontalDpi));
  TIFFSetField(tiff, TIFFTAG_YRESOLUTION, dpi(settings.VerticalDpi));
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
}

}  // namespace

std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, const OfficeTiffEncodeOptions& settings,
                                 const CancellationToken& token) {
  // The range test has to precede the cast to 16 bits: 65,537 would be cut to 1 and pass as
  // uncompressed.
  if (settings.Compression < 1 || settings.Compression > 0xFFFF ||
      !TIFFIsCODECConfigured(static_cast<uint16_t>(settings.Compression)))
    throw ArgumentError("The TIFF compression is not supported by this encoder.", "Compression");
  // Declared outside the block so that it is still there when the writer closes, including when an
  // exception unwinds.
  GrowingFile file;
  {
    TiffWriter writer(file);
    TIFF* tiff = writer.Get();
    if (!tiff) throw std::bad_alloc();
    const auto width = static_cast<uint32_t>(image.Width());
    const auto height = static_cast<uint32_t>(image.Height());
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, static_cast<uint16_t>(settings.Compression));
    // The default strip size depends on the row size and the codec, so this follows the size,
    // sample and compression tags.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (settings.WriteResolution) WriteResolution(tiff, settings);
    const std::uint8_t* pixels = image.Pixels().data();
    for (uint32_t y = 0; y < height; ++y) {
      token.ThrowIfCancellationRequested();
      // Rows are tightly packed at four bytes per pixel. The offset is computed in size_t so that
      // it does not overflow 32 bits on large pictures.
      if (TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(pixels + std::size_t{y} * width * 4), y, 0) < 0)
        throw InvalidOperationError("The TIFF encoder failed.");
    }
    if (!writer.Finish()) throw InvalidOperationError("The TIFF encoder failed.");
  }
  token.ThrowIfCancellationRequested();
  // The explicit move is needed because a member of a local is not moved automatically on return.
  return std::move(file.Bytes);
}

}  // namespace marlune::core::images::TiffEncoder
