#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Small pictures built in the tests, each the least that shows a case: PNG
// chunks written byte by byte (so that any chunk, CRC or row can be made
// wrong), JPEG, GIF and TIFF through their libraries, BMP by hand.
namespace marlune::testsupport::images {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `bytes` bytes of a value, least significant first.
inline void AppendLittleEndian(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct PngChunkSpec {
  std::string Type;
  Bytes Data;
  bool BreakCrc = false;
};

struct PngSpec {
  std::int32_t Width = 1;
  std::int32_t Height = 1;
  int BitDepth = 8;
  int ColourType = 2;
  bool Interlaced = false;
  // The samples row by row without filter bytes (packed for depths below
  // 8, big-endian for 16); interlaced images give them in display order.
  Bytes Samples;
  std::vector<PngChunkSpec> BeforeImageData;
  std::vector<PngChunkSpec> AfterImageData;
  std::vector<PngChunkSpec> AfterEnd;
  // Bytes appended to the inflated rows (data longer than the rows).
  Bytes ExtraRowData;
  int Filter = 0;  // the filter byte written on every row (with its data filtered)
};
Bytes Png(const PngSpec& spec);
// A mid-grey RGB picture of the size, as the text of a package part.
std::string GreyPngPart(std::int32_t width, std::int32_t height);
// A chunk's bytes (length, type, data, CRC) for crafting files by hand.
Bytes PngChunk(const std::string& type, const Bytes& data);
// An iCCP chunk holding the profile, compressed.
PngChunkSpec IccpChunk(const Bytes& profile, const std::string& name = "icc");
// The bytes zlib-compressed.
Bytes Deflate(const Bytes& data);

// A minimal valid ICC profile of the colour space ("RGB ", "GRAY", "CMYK"),
// device class and connection space, accepted by the colour library.
Bytes IccProfile(const std::string& space = "RGB ", const std::string& deviceClass = "mntr",
                 const std::string& connection = "XYZ ");

struct JpegSpec {
  int Width = 8;
  int Height = 8;
  int Components = 3;  // 1, 3 or 4 (CMYK)
  bool Progressive = false;
  bool Arithmetic = false;
  bool AdobeMarker = false;
  // The JFIF density: unit 0 (aspect only), 1 per inch, 2 per centimetre.
  int DensityUnit = 0;
  int Density = 1;
  // Samples row by row, components interleaved; empty gives a gradient.
  Bytes Samples;
  // Marker segments after SOI: (marker byte, payload).
  std::vector<std::pair<int, Bytes>> Segments;
};
Bytes Jpeg(const JpegSpec& spec);
// An APP1 EXIF payload (prefix included) whose first directory holds the
// orientation (big-endian when asked).
Bytes ExifWithOrientation(int orientation, bool bigEndian = false, int type = 3);
// A still WebP file of libwebp's encoder: a colour gradient whose right half
// is half transparent, lossless or lossy (quality 90).
Bytes Webp(int width, int height, bool lossless);

struct GifFrameSpec {
  int Left = 0, Top = 0, Width = 1, Height = 1;
  Bytes Indexes;
  int Disposal = 0;  // graphic control disposal method, -1 without control
  int DelayHundredths = 0;
  int Transparent = -1;
  bool Interlaced = false;
};
struct GifSpec {
  int Width = 1, Height = 1;
  std::vector<std::uint8_t> Palette{0, 0, 0, 255, 255, 255};  // RGB triples, a power of two entries
  std::vector<GifFrameSpec> Frames;
  std::optional<int> Loop;  // a NETSCAPE2.0 loop extension
  bool Gif87 = false;
};
Bytes Gif(const GifSpec& spec);

struct TiffPageSpec {
  int Width = 1, Height = 1;
  int Channels = 3;  // 3 RGB, 4 RGBA (unassociated alpha), 1 grey
  Bytes Samples;
  int Orientation = 1;
  std::optional<double> XResolution, YResolution;
  int ResolutionUnit = 2;
  std::optional<Bytes> Icc;
};
Bytes Tiff(const std::vector<TiffPageSpec>& pages);

// A BMP with a 40-byte header: 24-bit rows (BGR, bottom-up), 1-bit with a
// two-colour palette, or RLE8 with the given run data.
Bytes Bmp24(int width, int height, const Bytes& bottomUpBgr, std::int32_t pixelsPerMetre = 0);
Bytes Bmp1(int width, int height, const Bytes& bottomUpBits, const Bytes& paletteBgrx);
Bytes BmpRle8(int width, int height, const Bytes& runs, const Bytes& paletteBgrx);
// The header fields of a BMP for identification tests.
Bytes BmpHeader(std::int32_t width, std::int32_t height, int bits, int compression, int headerSize = 40);

// Any BMP: the file header, a header of HeaderSize bytes (12 writes the core
// header with 16-bit sizes), the bit-field masks (written inside the header
// as far as its size holds them, from 52 bytes on and except the OS/2
// header of 64, the rest after it), the colour table and the pixel data as
// given. A negative Height stores the rows top-down.
struct BmpSpec {
  std::int32_t Width = 1;
  std::int32_t Height = 1;
  int Bits = 24;
  int Compression = 0;
  int HeaderSize = 40;
  std::vector<std::uint32_t> Masks;  // red, green, blue and alpha, as many as given
  Bytes Palette;                     // BGRX entries (BGR for the core header)
  Bytes Data;
};
Bytes Bmp(const BmpSpec& spec);

}  // namespace marlune::testsupport::images
