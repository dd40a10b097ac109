/*
 * Writes a picture as a JPEG file with optional resolution, EXIF, XMP and ICC data. Encode first
 * prepares its inputs as ordinary C++ buffers: MetadataSegments builds the marker payloads and
 * OverWhite flattens the pixels to RGB. Compress then runs libjpeg over plain pointers into those
 * buffers and reports a library error as false, which Encode turns into an exception. The
 * Compression object holds libjpeg's state and output until Encode has copied the file out.
 */
#include "core/images/encoding/JpegEncoder.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/Errors.h"
#include "core/images/codecs/JpegErrors.h"
#include "core/images/encoding/OfficeRasterImageEncoder.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"

// libjpeg ends every error with error_exit, which longjmps here. The calls
// into it sit in one small function whose frame holds only plain data
// between its setjmp and the calls; buffers live in the caller.
namespace marlune::core::images::JpegEncoder {
namespace {

// The explicit lengths keep the zero bytes that belong to these names; built from the literal
// alone, each view would stop at the first zero.
constexpr std::string_view kExifName("Exif\0\0", 6);
constexpr std::string_view kXmpName("http://ns.adobe.com/xap/1.0/\0", 29);
constexpr std::string_view kIccName("ICC_PROFILE\0", 12);
// A segment's two-byte length field counts itself, which leaves 65,535 - 2 bytes of data.
constexpr std::size_t kMaximumSegmentData = 65'533;
// Each ICC segment spends 14 bytes on the 12-byte name, its number and the total, leaving 65,519
// for the profile.
constexpr std::size_t kIccChunk = kMaximumSegmentData - 14;

// An APP segment's data: its name and a payload, already cut to fit.
struct Segment {
  int Marker;
  std::vector<std::uint8_t> Data;
};

struct Compression {
  jpeg_compress_struct Info{};
  JpegErrorManager Errors{};
  unsigned char* Output = nullptr;
  unsigned long OutputSize = 0;
  // Tells the destructor whether libjpeg's state was ever set up and has to be destroyed.
  bool Created = false;
  ~Compression() {
    if (Created) jpeg_destroy_compress(&Info);
    std::free(Output);
  }
};

bool Compress(Compression* c, const unsigned char* rgb, JDIMENSION width, JDIMENSION height, int quality,
              const UINT16* density, const Segment* segments, std::size_t segmentCount) {
  // The first pass returns 0 and goes on. A libjpeg error jumps back here with a nonzero value,
  // whichever call below raised it.
  if (setjmp(c->Errors.Jump)) return false;
  jpeg_create_compress(&c->Info);
  c->Created = true;
  jpeg_mem_dest(&c->Info, &c->Output, &c->OutputSize);
  c->Info.image_width = width;
  c->Info.image_height = height;
  c->Info.input_components = 3;
  c->Info.in_color_space = JCS_RGB;
  // Needs the input colour space set above. Quality, DCT method and density come after it because
  // it would reset them.
  jpeg_set_defaults(&c->Info);
  jpeg_set_quality(&c->Info, quality, TRUE);
  c->Info.dct_method = JDCT_ISLOW;
  // Without a density the defaults stay, which state no physical unit. Unit 1 means dots per inch.
  if (density) {
    c->Info.density_unit = 1;
    c->Info.X_density = density[0];
    c->Info.Y_density = density[1];
  }
  jpeg_start_compress(&c->Info, TRUE);
  // libjpeg takes extra markers only between the start of compression and the first scanline.
  for (std::size_t i = 0; i < segmentCount; ++i)
    jpeg_write_marker(&c->Info, segments[i].Marker, segments[i].Data.data(),
                      static_cast<unsigned int>(segments[i].Data.size()));
  // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own. The row
  // offset is computed in size_t so that large pictures do not overflow 32 bits.
  while (c->Info.next_scanline < c->Info.image_height) {
    JSAMPROW row =
        const_cast<unsigned char*>(rgb) + static_cast<std::size_t>(c->Info.next_scanline) * width * 3;
    jpeg_write_scanlines(&c->Info, &row, 1);
  }
  jpeg_finish_compress(&c->Info);
  return true;
}

Segment Named(int marker, std::string_view name, std::span<const std::uint8_t> payload) {
  Segment segment{marker, std::vector<std::uint8_t>(name.begin(), name.end())};
  segment.Data.insert(segment.Data.end(), payload.begin(), payload.end());
  return segment;
}

std::vector<Segment> MetadataSegments(const OfficeJpegEncodeOptions& settings) {
  std::vector<Segment> segments;
  if (settings.Exif) {
    std::vector<std::uint8_t> upright;
    if (!OfficeImageOrientationNormalizer::TryNeutralizeExifOrientation(*settings.Exif, upright))
      throw ArgumentError("The EXIF payload cannot be written with an upright orientation.", "Exif");
    // The payload may already begin with the EXIF name. It is added only when absent, so the
    // segment carries it once.
    const bool named =
        upright.size() >= kExifName.size() && std::equal(kExifName.begin(), kExifName.end(), upright.begin());
    Segment segment =
        named ? Segment{JPEG_APP0 + 1, std::move(upright)} : Named(JPEG_APP0 + 1, kExifName, upright);
    if (segment.Data.size() > kMaximumSegmentData)
      throw ArgumentError("The EXIF payload does not fit one JPEG segment.", "Exif");
    segments.push_back(std::move(segment));
  }
  if (settings.Xmp) {
    // With the 29-byte name in front, a packet can hold up to 65,504 bytes.
    if (settings.Xmp->size() + kXmpName.size() > kMaximumSegmentData)
      throw ArgumentError("The XMP packet does not fit one JPEG segment.", "Xmp");
    segments.push_back(Named(JPEG_APP0 + 1, kXmpName, *settings.Xmp));
  }
  // An empty profile is treated like none and writes no segment.
  if (settings.IccProfile && !settings.IccProfile->empty()) {
    const ByteSpan profile = *settings.IccProfile;
    // Rounds up: a profile of 100,000 bytes takes 2 segments, with 65,519 and 34,481 bytes.
    const std::size_t count = (profile.size() + kIccChunk - 1) / kIccChunk;
    // The segment number and the total are stored in one byte each.
    if (count > 255) throw ArgumentError("The ICC profile does not fit 255 JPEG segments.", "IccProfile");
    for (std::size_t i = 0; i < count; ++i) {
      const ByteSpan chunk =
          profile.subspan(i * kIccChunk, std::min(kIccChunk, profile.size() - i * kIccChunk));
      Segment segment = Named(JPEG_APP0 + 2, kIccName, {});
      // Segment numbers start at 1, and readers use them with the total to put the profile
      // together again.
      segment.Data.push_back(static_cast<std::uint8_t>(i + 1));
      segment.Data.push_back(static_cast<std::uint8_t>(count));
      segment.Data.insert(segment.Data.end(), chunk.begin(), chunk.end());
      segments.push_back(std::move(segment));
    }
  }
  return segments;
}

// Straight alpha over white, rounding to nearest.
std::vector<std::uint8_t> OverWhite(const OfficeRasterImage& image, const CancellationToken& token) {
  const ByteSpan pixels = image.Pixels();
  std::vector<std::uint8_t> rgb(pixels.size() / 4 * 3);
  const std::size_t rowPixels = static_cast<std::size_t>(image.Width());
  for (std::size_t i = 0, o = 0; i < pixels.size(); i += 4, o += 3) {
    // True at the first pixel of each row, so the token is polled once a row and not for every
    // pixel.
    if (i % (rowPixels * 4) == 0) token.ThrowIfCancellationRequested();
    const unsigned alpha = pixels[i + 3];
    // Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127, and alpha 0 gives 255 whatever
    // colour is stored.
    for (int c = 0; c < 3; ++c)
      rgb[o + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 255 * (255 - alpha) + 127) / 255);
  }
  return rgb;
}

}  // namespace

std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, const OfficeJpegEncodeOptions& settings,
                                 const CancellationToken& token) {
  // Quality outside the range is refused here, not clamped.
  if (settings.Quality < 1 || settings.Quality > 100)
    throw ArgumentOutOfRangeError("Quality", "JPEG quality must be from 1 to 100.");
  const std::vector<Segment> segments = MetadataSegments(settings);
  const std::vector<std::uint8_t> rgb = OverWhite(image, token);
  // A JFIF density of 0 would mean "aspect only": half a dot is written as 1.
  const auto density16 = [](double dpi) {
    return static_cast<UINT16>(
        std::max(1.0, OfficeRasterImageEncoder::NormalizeDpi(OfficeImageExportFormat::Jpeg, dpi)));
  };
  UINT16 density[2] = {0, 0};
  if (settings.WriteResolution) {
    density[0] = density16(settings.HorizontalDpi);
    density[1] = density16(settings.VerticalDpi);
  }
  Compression c;
  // The error manager must be in place before Compress creates the compressor, because creation
  // can already report an error.
  c.Info.err = c.Errors.Install();
  if (!Compress(&c, rgb.data(), static_cast<JDIMENSION>(image.Width()),
                static_cast<JDIMENSION>(image.Height()), settings.Quality,
                settings.WriteResolution ? density : nullptr, segments.data(), segments.size()))
    throw InvalidOperationError("The JPEG encoder failed.");
  // Compress does not look at the token, so a cancellation during compression takes effect here.
  token.ThrowIfCancellationRequested();
  // The result is copied because c frees its output buffer on return.
  return std::vector<std::uint8_t>(c.Output, c.Output + c.OutputSize);
}

}  // namespace marlune::core::images::JpegEncoder
