/*
 * Builds the image stream for each kind of PNG and re-lays interlaced data as plain rows.
 * TryBuildPngStream picks the builder by depth, colour type and the presence of a transparency
 * chunk. A builder either keeps the original compressed data after reading every row, or separates
 * colour and opacity into new row buffers that BuildSplitStream filters and compresses. Those
 * buffers share one layout, a filter byte followed by the bytes of the row. The builders count on
 * the header checks having passed and on interlaced data having gone through
 * TryNormalizeAdam7PngData first.
 */
#include "pdf/writer/images/PngImageKinds.h"

#include <algorithm>

#include "core/images/headers/ImageByteReader.h"
#include "pdf/writer/images/PngImageData.h"
#include "pdf/writer/images/PngScanlines.h"

namespace marlune::pdf::PdfWriter {
namespace {

using core::images::ByteSpan;
using namespace PngScanlines;

constexpr const char* kGreyTransparencyMessage = "Grayscale PNG transparency chunk is invalid.";
constexpr const char* kRgbTransparencyMessage = "RGB PNG transparency chunk is invalid.";

// Returns false so that a caller can set its message and leave in one statement.
bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// The count is of colour channels without alpha; grey with alpha must be passed as 1, not 2.
const char* DeviceSpace(int colours) noexcept {
  return colours == 1 ? "/DeviceGray" : "/DeviceRGB";
}

// Rows of filter byte 0 and rowBytes bytes, at most the buffer limit.
bool TryAllocateRows(std::int64_t rowBytes, std::int64_t height, std::vector<std::uint8_t>& rows) {
  std::int64_t length = 0;
  if (!TryGetScanlineLength(rowBytes, height, length)) return false;
  rows.assign(static_cast<std::size_t>(length), 0);
  return true;
}

// Steps over the filter byte: with 4 bytes per row, row 2 starts at 2 * 5 + 1 = 11. The span
// points into rows and ends with any reallocation of it.
std::span<std::uint8_t> RowOf(std::vector<std::uint8_t>& rows, std::size_t rowBytes, std::size_t y) {
  return {rows.data() + y * (rowBytes + 1) + 1, rowBytes};
}

// The image of new colour rows and its soft mask, both filtered and
// compressed; bytes is bytes per sample (1 or 2).
PdfImageStream BuildSplitStream(const PngHeader& h, int colours, int bytes,
                                std::vector<std::uint8_t>& colourRows, std::vector<std::uint8_t>& maskRows,
                                const core::CancellationToken& token) {
  const std::size_t width = static_cast<std::size_t>(h.Width);
  // Filtering works in place and has to precede compression. The last argument is the distance to
  // the pixel on the left: 6 bytes for 16-bit RGB, 3 for 8-bit RGB.
  ApplyAdaptiveFilter(colourRows, width * colours * bytes, static_cast<std::size_t>(colours * bytes));
  ApplyAdaptiveFilter(maskRows, width * bytes, static_cast<std::size_t>(bytes));
  const std::int32_t bits = 8 * bytes;
  PdfImageStream stream;
  stream.Data = CompressRows(colourRows, token);
  stream.Width = h.Width;
  stream.Height = h.Height;
  stream.BitsPerComponent = bits;
  stream.DictionarySuffix = BuildPngPredictorDictionarySuffix(DeviceSpace(colours), colours, bits, h.Width);
  // The mask takes the size and sample depth of the image but always has one channel, so it needs
  // predictor parameters of its own.
  auto mask = std::make_shared<PdfImageStream>();
  mask->Data = CompressRows(maskRows, token);
  mask->Width = h.Width;
  mask->Height = h.Height;
  mask->BitsPerComponent = bits;
  mask->DictionarySuffix = BuildPngPredictorDictionarySuffix("/DeviceGray", 1, bits, h.Width);
  stream.SoftMask = std::move(mask);
  return stream;
}

// Every scanline read, filter bytes checked, the length exact: the
// compressed data are then written as they are.
bool TryValidatePngPassThroughData(const PngHeader& h, const PngPayload& p, int colours,
                                   PdfImageStream& stream, std::string& error,
                                   const core::CancellationToken& token) {
  std::int64_t rowBytes = 0, expected = 0;
  // The exact inflated size, filter bytes included: 10 pixels of 1 bit take 2 bytes, so 3 rows
  // make 3 * (2 + 1) = 9.
  if (!TryGetRowByteCount(h.Width, std::int64_t{h.BitDepth} * colours, rowBytes) ||
      !TryGetScanlineLength(rowBytes, h.Height, expected))
    return Refuse(error, kLimitsMessage);
  ScanlineReader reader(*p.ImageData);
  // Raw rows are not reconstructed, so the pixel distance of 1 has no effect here.
  reader.StartPass(static_cast<std::size_t>(rowBytes), 1);
  // The first bad filter is kept and the walk goes on, so that corrupt data or a wrong length is
  // reported ahead of it.
  std::optional<std::uint8_t> badFilter;
  for (std::int32_t y = 0; y < h.Height; ++y) {
    token.ThrowIfCancellationRequested();
    // A short row only ends the loop; the outcome of Finish then tells corrupt data from data of
    // the wrong length.
    if (!reader.NextRawRow()) break;
    if (reader.Filter() > 4 && !badFilter) badFilter = reader.Filter();
  }
  const ScanlineReader::Outcome outcome = reader.Finish();
  if (outcome.Corrupt) return Refuse(error, kDecompressedSizeMessage);
  // Surplus bytes are refused as well as missing ones, because a PDF reader will inflate these
  // very data.
  if (outcome.Total != static_cast<std::uint64_t>(expected))
    return Refuse(error, "PNG image data length does not match the expected scanline size.");
  if (badFilter) return Refuse(error, FilterMessage(*badFilter));
  stream.Data = p.ImageData;
  stream.Width = h.Width;
  stream.Height = h.Height;
  stream.BitsPerComponent = h.BitDepth;
  stream.DictionarySuffix =
      BuildPngPredictorDictionarySuffix(DeviceSpace(colours), colours, h.BitDepth, h.Width);
  return true;
}

// 8-bit grey or RGB with a tRNS key: pixels equal to the key become
// transparent in a soft mask.
bool TrySplitPngTransparency(const PngHeader& h, const PngPayload& p, int colours, PdfImageStream& stream,
                             std::string& error, const core::CancellationToken& token) {
  const ByteSpan key = *p.Transparency;
  // The key has two bytes per channel even in an 8-bit image, so grey needs 2 bytes and RGB 6;
  // further bytes are ignored.
  if (key.size() < (colours == 1 ? 2u : 6u))
    return Refuse(error, colours == 1 ? kGreyTransparencyMessage : kRgbTransparencyMessage);
  std::uint32_t keys[3] = {};
  // The keys keep all 16 bits. A key of 258 equals no 8-bit sample, and the mask then stays opaque
  // throughout.
  for (int c = 0; c < colours; ++c) keys[c] = core::images::ImageByteReader::U16BE(key, 2 * c);
  const std::size_t width = static_cast<std::size_t>(h.Width);
  std::vector<std::uint8_t> colourRows, maskRows;
  // Colour and mask rows are sized separately, and both must fit the limit before any row is read.
  if (!TryAllocateRows(h.Width * std::int64_t{colours}, h.Height, colourRows) ||
      !TryAllocateRows(h.Width, h.Height, maskRows))
    return Refuse(error, kLimitsMessage);
  ScanlineReader reader(*p.ImageData);
  reader.StartPass(width * colours, static_cast<std::size_t>(colours));
  for (std::int32_t y = 0; y < h.Height; ++y) {
    token.ThrowIfCancellationRequested();
    if (!reader.NextRow())
      return Refuse(
          error,
          RowWalkFailure(reader, "PNG image data ended before all transparency scanlines were decoded."));
    const std::span<const std::uint8_t> row = reader.Row();
    // The row is already reconstructed, which agrees with the filter byte 0 that TryAllocateRows
    // left in front of it.
    std::copy(row.begin(), row.end(), RowOf(colourRows, width * colours, y).begin());
    const std::span<std::uint8_t> mask = RowOf(maskRows, width, y);
    for (std::size_t x = 0; x < width; ++x) {
      bool transparent = true;
      // Every channel has to match: with the key 10, 20, 30 the pixel 10, 20, 30 gets mask 0,
      // while 10, 20, 31 gets 255.
      for (int c = 0; c < colours; ++c) transparent = transparent && row[x * colours + c] == keys[c];
      mask[x] = transparent ? 0 : 255;
    }
  }
  // All rows have been read, but the rest of the zlib stream is still run through, so damage after
  // the last row refuses the image too.
  if (reader.Finish().Corrupt) return Refuse(error, kDecompressedSizeMessage);
  stream = BuildSplitStream(h, colours, 1, colourRows, maskRows, token);
  return true;
}

// 8-bit grey or RGB with alpha: the alpha samples become the soft mask.
bool TrySplitPngAlpha(const PngHeader& h, const PngPayload& p, PdfImageStream& stream, std::string& error,
                      const core::CancellationToken& token) {
  // Called for colour types 4 and 6 only, so anything but 4 is RGB with alpha.
  const int colours = h.ColourType == 4 ? 1 : 3;
  // Alpha is the last sample of each pixel, which makes 2 bytes for grey and 4 for RGB.
  const std::size_t bpp = static_cast<std::size_t>(colours + 1);
  const std::size_t width = static_cast<std::size_t>(h.Width);
  std::vector<std::uint8_t> colourRows, maskRows;
  if (!TryAllocateRows(h.Width * std::int64_t{colours}, h.Height, colourRows) ||
      !TryAllocateRows(h.Width, h.Height, maskRows))
    return Refuse(error, kLimitsMessage);
  ScanlineReader reader(*p.ImageData);
  reader.StartPass(width * bpp, bpp);
  for (std::int32_t y = 0; y < h.Height; ++y) {
    token.ThrowIfCancellationRequested();
    if (!reader.NextRow())
      return Refuse(error,
                    RowWalkFailure(reader, "PNG image data ended before all alpha scanlines were decoded."));
    const std::span<const std::uint8_t> row = reader.Row();
    const std::span<std::uint8_t> colour = RowOf(colourRows, width * colours, y);
    const std::span<std::uint8_t> mask = RowOf(maskRows, width, y);
    for (std::size_t x = 0; x < width; ++x) {
      // For RGBA the pixel at x = 1 is bytes 4 to 7 of the row: 4 to 6 go to colour bytes 3 to 5,
      // and byte 7 goes to mask[1].
      for (int c = 0; c < colours; ++c) colour[x * colours + c] = row[x * bpp + c];
      mask[x] = row[x * bpp + colours];
    }
  }
  if (reader.Finish().Corrupt) return Refuse(error, kDecompressedSizeMessage);
  stream = BuildSplitStream(h, colours, 1, colourRows, maskRows, token);
  return true;
}

// Two lowercase digits per byte with leading zeros kept, so 10 becomes 0a; the palette string
// needs exactly six digits per entry.
std::string HexOf(ByteSpan bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

// Palette images pass through with an indexed colour space; a soft mask
// only when some palette entry is not opaque. Every index is checked.
bool TryExpandIndexedPng(const PngHeader& h, const PngPayload& p, PdfImageStream& stream, std::string& error,
                         const core::CancellationToken& token) {
  if (!p.Palette) return Refuse(error, "Indexed-color PNG images require a PLTE palette chunk.");
  // The chunk walk let through only non-empty palettes in multiples of three bytes, so entries is
  // at least 1 and entries - 1 below cannot wrap.
  const std::size_t entries = p.Palette->size() / 3;
  // A tRNS chunk may be shorter than the palette; the entries it leaves out are opaque.
  const ByteSpan alpha = p.Transparency.value_or(ByteSpan());
  if (alpha.size() > entries)
    return Refuse(error, "Indexed-color PNG transparency has more entries than the PLTE palette.");
  // A tRNS of nothing but 255 has no effect on the picture, so no mask is built for it.
  const bool masked = std::any_of(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a < 255; });
  std::int64_t rowBytes = 0, expected = 0;
  if (!TryGetRowByteCount(h.Width, h.BitDepth, rowBytes) ||
      !TryGetScanlineLength(rowBytes, h.Height, expected))
    return Refuse(error, kLimitsMessage);
  const std::size_t width = static_cast<std::size_t>(h.Width);
  std::vector<std::uint8_t> maskRows;
  // A mask that does not fit is only noted here, so that faults in the data are still reported
  // first. The loop leaves maskRows alone in that case.
  const bool maskFits = !masked || TryAllocateRows(h.Width, h.Height, maskRows);
  ScanlineReader reader(*p.ImageData);
  // Indices of up to 8 bits always use a pixel distance of one byte, even when one byte holds
  // several pixels.
  reader.StartPass(static_cast<std::size_t>(rowBytes), 1);
  bool badIndex = false, stopped = false;
  for (std::int32_t y = 0; y < h.Height && !stopped; ++y) {
    token.ThrowIfCancellationRequested();
    if (!reader.NextRow()) {
      stopped = true;
      break;
    }
    const std::span<const std::uint8_t> row = reader.Row();
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t index = ReadPackedSample(row, h.BitDepth, x);
      // Noted rather than refused at once, since corrupt data, a wrong length or a bad filter
      // takes precedence below.
      if (index >= entries) badIndex = true;
      // With alpha values 0 and 128 for a palette of four, indices 0 and 1 get those values and
      // indices 2 and 3 get 255.
      if (masked && maskFits) RowOf(maskRows, width, y)[x] = index < alpha.size() ? alpha[index] : 255;
    }
  }
  const bool badFilter = reader.BadFilter();
  const std::uint8_t filter = reader.Filter();
  const ScanlineReader::Outcome outcome = reader.Finish();
  if (outcome.Corrupt) return Refuse(error, kDecompressedSizeMessage);
  // Finish counts the rest of the data even when the walk stopped early. Data of the right length
  // that stopped at a bad filter therefore pass this check and get the filter message below.
  if (outcome.Total != static_cast<std::uint64_t>(expected) || (stopped && !badFilter))
    return Refuse(error, "PNG image data ended before all indexed-color scanlines were decoded.");
  if (badFilter) return Refuse(error, FilterMessage(filter));
  // A palette may not be larger than the depth can address: 2-bit indices allow 4 entries, so 5
  // are refused.
  if (entries > (std::size_t{1} << h.BitDepth) || !maskFits)
    return Refuse(error, "PNG palette or dimensions exceed supported limits.");
  if (badIndex)
    return Refuse(error, "Indexed-color PNG pixel references a palette entry that does not exist.");
  stream.Data = p.ImageData;
  stream.Width = h.Width;
  stream.Height = h.Height;
  stream.BitsPerComponent = h.BitDepth;
  // Copied, since p.Palette is only a view into the bytes of the file.
  stream.Palette =
      core::images::MakeImageBytes(std::vector<std::uint8_t>(p.Palette->begin(), p.Palette->end()));
  // The number is the highest index, not the count. Black and white give [/Indexed /DeviceRGB 1
  // <000000ffffff>].
  const std::string space =
      "[/Indexed /DeviceRGB " + std::to_string(entries - 1) + " <" + HexOf(*p.Palette) + ">]";
  stream.DictionarySuffix = BuildPngPredictorDictionarySuffix(space, 1, h.BitDepth, h.Width);
  if (masked) {
    // The mask has one byte per pixel whatever the depth of the indices, because tRNS alphas are
    // whole bytes.
    ApplyAdaptiveFilter(maskRows, width, 1);
    auto mask = std::make_shared<PdfImageStream>();
    mask->Data = CompressRows(maskRows, token);
    mask->Width = h.Width;
    mask->Height = h.Height;
    mask->DictionarySuffix = BuildPngPredictorDictionarySuffix("/DeviceGray", 1, 8, h.Width);
    stream.SoftMask = std::move(mask);
  }
  return true;
}

// 1-, 2- and 4-bit grey with a key: widened to 8 bits with a soft mask.
bool TryExpandPackedGrayscalePng(const PngHeader& h, const PngPayload& p, PdfImageStream& stream,
                                 std::string& error, const core::CancellationToken& token) {
  // The largest sample of the depth: 1, 3 or 15.
  const std::uint32_t maximum = (1u << h.BitDepth) - 1;
  if (p.Transparency->size() < 2) return Refuse(error, kGreyTransparencyMessage);
  const std::uint32_t key = core::images::ImageByteReader::U16BE(*p.Transparency, 0);
  // Unlike the 8-bit path, a key that no sample could equal refuses the image.
  if (key > maximum) return Refuse(error, "Grayscale PNG transparency value exceeds the image bit depth.");
  std::int64_t rowBytes = 0;
  std::vector<std::uint8_t> greyRows, maskRows;
  // rowBytes measures the packed source row, while the new rows take a byte per pixel: 10 pixels
  // of 2 bits are read from 3 bytes and written to 10.
  if (!TryGetRowByteCount(h.Width, h.BitDepth, rowBytes) || !TryAllocateRows(h.Width, h.Height, greyRows) ||
      !TryAllocateRows(h.Width, h.Height, maskRows))
    return Refuse(error, kLimitsMessage);
  const std::size_t width = static_cast<std::size_t>(h.Width);
  ScanlineReader reader(*p.ImageData);
  reader.StartPass(static_cast<std::size_t>(rowBytes), 1);
  for (std::int32_t y = 0; y < h.Height; ++y) {
    token.ThrowIfCancellationRequested();
    if (!reader.NextRow())
      return Refuse(
          error, RowWalkFailure(reader, "PNG image data ended before all grayscale scanlines were decoded."));
    const std::span<const std::uint8_t> row = reader.Row();
    const std::span<std::uint8_t> grey = RowOf(greyRows, width, y);
    const std::span<std::uint8_t> mask = RowOf(maskRows, width, y);
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t sample = ReadPackedSample(row, h.BitDepth, x);
      // 255 is a multiple of 1, 3 and 15, so the widening is exact: 2-bit samples become 0, 85,
      // 170 and 255.
      grey[x] = static_cast<std::uint8_t>(sample * 255 / maximum);
      // The key is compared with the sample before widening, as it is given in the image's own
      // depth.
      mask[x] = sample == key ? 0 : 255;
    }
  }
  if (reader.Finish().Corrupt) return Refuse(error, kDecompressedSizeMessage);
  stream = BuildSplitStream(h, 1, 1, greyRows, maskRows, token);
  return true;
}

// 16-bit samples: passed through without transparency, else split into a
// 16-bit image and a 16-bit soft mask.
bool TryExpand16BitPng(const PngHeader& h, const PngPayload& p, PdfImageStream& stream, std::string& error,
                       const core::CancellationToken& token) {
  const bool hasAlpha = h.ColourType == 4 || h.ColourType == 6;
  const int colours = h.ColourType == 0 || h.ColourType == 4 ? 1 : 3;
  // Two bytes for each sample including alpha: 2 for grey, 4 with alpha, 6 for RGB, 8 with alpha.
  const std::size_t bpp = static_cast<std::size_t>(2 * (colours + (hasAlpha ? 1 : 0)));
  if (p.Transparency && hasAlpha)
    return Refuse(error, "PNG transparency chunks are not valid for grayscale-alpha or RGBA PNG images.");
  if (p.Transparency && p.Transparency->size() < (colours == 1 ? 2u : 6u))
    return Refuse(error, colours == 1 ? kGreyTransparencyMessage : kRgbTransparencyMessage);
  std::uint32_t keys[3] = {};
  for (int c = 0; c < colours && p.Transparency; ++c)
    keys[c] = core::images::ImageByteReader::U16BE(*p.Transparency, 2 * c);
  const std::size_t width = static_cast<std::size_t>(h.Width);
  std::int64_t expected = 0;
  if (!TryGetScanlineLength(static_cast<std::int64_t>(width * bpp), h.Height, expected))
    return Refuse(error, kLimitsMessage);
  // Without alpha or a key no buffers are allocated, and the walk below serves only to check the
  // data.
  const bool split = hasAlpha || p.Transparency.has_value();
  std::vector<std::uint8_t> colourRows, maskRows;
  if (split && (!TryAllocateRows(h.Width * std::int64_t{2 * colours}, h.Height, colourRows) ||
                !TryAllocateRows(h.Width * std::int64_t{2}, h.Height, maskRows)))
    return Refuse(error, kLimitsMessage);
  ScanlineReader reader(*p.ImageData);
  reader.StartPass(width * bpp, bpp);
  bool stopped = false;
  for (std::int32_t y = 0; y < h.Height && !stopped; ++y) {
    token.ThrowIfCancellationRequested();
    if (!reader.NextRow()) {
      stopped = true;
      break;
    }
    if (!split) continue;
    const std::span<const std::uint8_t> row = reader.Row();
    const std::span<std::uint8_t> colour = RowOf(colourRows, width * 2 * colours, y);
    const std::span<std::uint8_t> mask = RowOf(maskRows, width * 2, y);
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* pixel = row.data() + x * bpp;
      // Starts true only when there is a key; the channel loop clears it at the first sample that
      // differs.
      bool keyed = p.Transparency.has_value();
      for (int c = 0; c < colours; ++c) {
        colour[(x * colours + c) * 2] = pixel[2 * c];
        colour[(x * colours + c) * 2 + 1] = pixel[2 * c + 1];
        // Samples are big-endian, so the bytes 0x12 and 0x34 are compared as 0x1234. Both bytes
        // count, and a pixel that differs only in the low one stays opaque.
        keyed = keyed && (std::uint32_t{pixel[2 * c]} << 8 | pixel[2 * c + 1]) == keys[c];
      }
      if (hasAlpha) {
        mask[x * 2] = pixel[2 * colours];
        mask[x * 2 + 1] = pixel[2 * colours + 1];
      } else {
        // The same value in both bytes gives the ends of the 16-bit range, 0 or 65535.
        mask[x * 2] = mask[x * 2 + 1] = keyed ? 0 : 255;
      }
    }
  }
  const bool badFilter = reader.BadFilter();
  const std::uint8_t filter = reader.Filter();
  const ScanlineReader::Outcome outcome = reader.Finish();
  if (outcome.Corrupt) return Refuse(error, kDecompressedSizeMessage);
  // A walk that stopped without a bad filter ran out of data. As with palette images, a bad filter
  // is named only once the total length is right.
  if (outcome.Total != static_cast<std::uint64_t>(expected) || (stopped && !badFilter))
    return Refuse(error, "PNG image data ended before all 16-bit scanlines were decoded.");
  if (badFilter) return Refuse(error, FilterMessage(filter));
  if (split) {
    // The stream is first written here, after all checks on the data, in the split case as in the
    // pass-through below.
    stream = BuildSplitStream(h, colours, 2, colourRows, maskRows, token);
    return true;
  }
  stream.Data = p.ImageData;
  stream.Width = h.Width;
  stream.Height = h.Height;
  stream.BitsPerComponent = 16;
  stream.DictionarySuffix = BuildPngPredictorDictionarySuffix(DeviceSpace(colours), colours, 16, h.Width);
  return true;
}

}  // namespace

bool TryBuildPngStream(const PngHeader& h, const PngPayload& p, PdfImageStream& stream, std::string& error,
                       const core::CancellationToken& token) {
  // Has to be tested first: the builders below take samples of at most 8 bits.
  if (h.BitDepth == 16) return TryExpand16BitPng(h, p, stream, error, token);
  switch (h.ColourType) {
    case 0:
      if (!p.Transparency) return TryValidatePngPassThroughData(h, p, 1, stream, error, token);
      if (h.BitDepth == 8) return TrySplitPngTransparency(h, p, 1, stream, error, token);
      // Depths 1, 2 and 4 remain here, the ones whose samples share bytes.
      return TryExpandPackedGrayscalePng(h, p, stream, error, token);
    case 2:
      if (!p.Transparency) return TryValidatePngPassThroughData(h, p, 3, stream, error, token);
      // No depth test is needed, because the header check leaves only 8 bits for RGB at this
      // point.
      return TrySplitPngTransparency(h, p, 3, stream, error, token);
    case 3:
      return TryExpandIndexedPng(h, p, stream, error, token);
    // Colour types 4 and 6; CheckHeader has refused all others.
    default:
      return TrySplitPngAlpha(h, p, stream, error, token);
  }
}

// Each of the seven passes is a small image with its own rows, and its pixels are spread over the
// full-size rows. Header and payload change only at the very end, so a refusal leaves both as they
// were.
bool TryNormalizeAdam7PngData(PngHeader& h, PngPayload& p, std::string& error,
                              const core::CancellationToken& token) {
  // Each entry is first column, first row, column step and row step.
  constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const int channels = h.ColourType == 2 ? 3 : h.ColourType == 4 ? 2 : h.ColourType == 6 ? 4 : 1;
  const int bits = h.BitDepth * channels;
  std::int64_t rowBytes = 0;
  std::vector<std::uint8_t> rows;
  if (!TryGetRowByteCount(h.Width, bits, rowBytes) || !TryAllocateRows(rowBytes, h.Height, rows))
    return Refuse(error, kLimitsMessage);
  const std::size_t stride = static_cast<std::size_t>(rowBytes);
  const std::size_t pixelBytes = static_cast<std::size_t>(bits / 8);
  ScanlineReader reader(*p.ImageData);
  for (const auto& pass : kPasses) {
    // Counts the columns the pass reaches. The second pass starts at column 4, so a width of 5
    // gives (5 - 4 - 1) / 8 + 1 = 1 and a width of 4 gives none.
    const std::int64_t passWidth = pass[0] < h.Width ? (h.Width - pass[0] - 1) / pass[2] + 1 : 0;
    const std::int64_t passHeight = pass[1] < h.Height ? (h.Height - pass[1] - 1) / pass[3] + 1 : 0;
    // An empty pass has no bytes in the data, not even filter bytes; reading a row for it would
    // shift everything after it.
    if (passWidth == 0 || passHeight == 0) continue;
    std::int64_t passRowBytes = 0;
    // The result can be ignored: a pass is never wider than the image, whose own row size was
    // accepted above.
    TryGetRowByteCount(passWidth, bits, passRowBytes);
    // Clears the row above, since filters do not reach across passes, while the inflater goes on
    // where the last pass ended.
    reader.StartPass(static_cast<std::size_t>(passRowBytes), h.BitDepth >= 8 ? pixelBytes : 1);
    for (std::int64_t r = 0; r < passHeight; ++r) {
      token.ThrowIfCancellationRequested();
      if (!reader.NextRow())
        return Refuse(
            error,
            RowWalkFailure(reader, "PNG image data ended before all interlaced scanlines were decoded."));
      const std::span<const std::uint8_t> source = reader.Row();
      const std::span<std::uint8_t> target =
          RowOf(rows, stride, static_cast<std::size_t>(pass[1] + r * pass[3]));
      for (std::int64_t i = 0; i < passWidth; ++i) {
        // In the sixth pass, 1, 0, 2, 2, the pixel i = 1 of row r = 1 lands at column 3 of row 2.
        const std::size_t x = static_cast<std::size_t>(pass[0] + i * pass[2]);
        if (h.BitDepth >= 8) {
          std::copy_n(source.data() + i * static_cast<std::int64_t>(pixelBytes), pixelBytes,
                      target.data() + x * pixelBytes);
        } else {
          // Below 8 bits, neighbours in one byte come from different passes, so the sample is
          // merged in without touching the others.
          WritePackedSample(target, h.BitDepth, x,
                            ReadPackedSample(source, h.BitDepth, static_cast<std::size_t>(i)));
        }
      }
    }
  }
  if (reader.Finish().Corrupt) return Refuse(error, kDecompressedSizeMessage);
  // Palette and packed rows keep the filter byte 0 from their allocation, which is already a valid
  // form.
  if (h.ColourType != 3 && h.BitDepth >= 8) ApplyAdaptiveFilter(rows, stride, pixelBytes);
  // The builders expect compressed rows with filter bytes, just as in a PNG that was never
  // interlaced.
  p.ImageData = CompressRows(rows, token);
  h.Interlace = 0;
  return true;
}

}  // namespace marlune::pdf::PdfWriter
