/*
 * Creates small image files in memory as test input, each described by a spec structure or a few
 * parameters. PNG, BMP and the EXIF block are put together byte by byte, so their fields can hold
 * values that a regular encoder would refuse. JPEG, GIF, TIFF, WebP and ICC profiles come from
 * their libraries, with the output collected in memory. The small helpers for byte order, PNG
 * chunks and BMP headers are shared by the hand-written formats.
 */
#include "support/ImageFixtures.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <lcms2.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace marlune::testsupport::images {
namespace {

// Most significant byte first, as PNG and big-endian TIFF data need it.
void PutU32BE(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
// Keeps only the low 16 bits, so larger values are cut without notice.
void PutU16LE(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutU32LE(Bytes& out, std::uint32_t value) {
  PutU16LE(out, value & 0xFFFF);
  PutU16LE(out, value >> 16);
}

// Samples per pixel of a PNG colour type. Grey (0), palette (3) and invalid types all count as
// one, so a fixture with a bad colour type can still be built.
int Channels(int colourType) {
  switch (colourType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// The PNG predictor: picks the neighbour closest to a + b - c. For 10, 20 and 12 the estimate is
// 18 and the result 20. Ties go to a, then b; a decoder applies the same order, so changing it
// would garble the picture.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row filtered with the filter (0 to 4); other values are written as
// the raw row behind that filter byte.
void AppendFilteredRow(Bytes& out, const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                       std::size_t bpp, int filter) {
  out.push_back(static_cast<std::uint8_t>(filter));
  for (std::size_t i = 0; i < length; ++i) {
    // The neighbours are taken from the unfiltered rows, and those outside the picture count as 0.
    const int left = i >= bpp ? row[i - bpp] : 0;
    const int up = above ? above[i] : 0;
    const int upperLeft = above && i >= bpp ? above[i - bpp] : 0;
    int predictor = 0;
    if (filter == 1) predictor = left;
    if (filter == 2) predictor = up;
    if (filter == 3) predictor = (left + up) / 2;
    if (filter == 4) predictor = Paeth(left, up, upperLeft);
    // The difference wraps modulo 256: a byte of 5 with a predictor of 10 is stored as 251, and a
    // decoder adding 10 gets 5 again.
    out.push_back(static_cast<std::uint8_t>(row[i] - predictor));
  }
}

// Gives the data that goes into IDAT before compression: each row behind its filter byte, for the
// whole picture or pass by pass when interlaced.
Bytes Rows(const PngSpec& spec) {
  const int channels = Channels(spec.ColourType);
  const std::size_t bits = static_cast<std::size_t>(spec.BitDepth * channels);
  // The filter looks back by whole bytes, at least one. 16-bit RGB has 48 bits a pixel and looks
  // back 6 bytes; at 1 bit a pixel it is 1 byte, and 10 pixels fill a row of 2 bytes.
  const std::size_t bpp = std::max<std::size_t>(1, bits / 8);
  const std::size_t rowBytes = (spec.Width * bits + 7) / 8;
  // Missing samples read as zero, so a fixture given too few never reads
  // past its buffer.
  Bytes samples = spec.Samples;
  const std::size_t height = static_cast<std::size_t>(std::max(spec.Height, 0));
  // The buffer only grows; surplus samples are kept but not used. Interlaced pictures are
  // addressed by pixel, so their size comes from bpp and not from rowBytes.
  samples.resize(std::max(samples.size(), spec.Interlaced
                                              ? static_cast<std::size_t>(spec.Width) * height * bpp
                                              : rowBytes * height));
  Bytes rows;
  if (!spec.Interlaced) {
    for (std::int32_t y = 0; y < spec.Height; ++y) {
      const std::uint8_t* row = samples.data() + y * rowBytes;
      AppendFilteredRow(rows, row, y > 0 ? row - rowBytes : nullptr, rowBytes, bpp, spec.Filter);
    }
  } else {
    // Adam7 passes, whole bytes per pixel only.
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& pass : kPasses) {
      // Starts empty for each pass because PNG filters every pass as a picture of its own; a row
      // from the previous pass must not serve as the one above.
      Bytes previous;
      for (int y = pass[1]; y < spec.Height; y += pass[3]) {
        Bytes row;
        for (int x = pass[0]; x < spec.Width; x += pass[2]) {
          const std::uint8_t* pixel = samples.data() + (static_cast<std::size_t>(y) * spec.Width + x) * bpp;
          row.insert(row.end(), pixel, pixel + bpp);
        }
        // A pass without pixels must not leave a filter byte behind. In a picture 3 pixels wide,
        // the second pass starts at column 4 and so writes nothing.
        if (row.empty()) break;
        AppendFilteredRow(rows, row.data(), previous.empty() ? nullptr : previous.data(), row.size(), bpp,
                          spec.Filter);
        previous = row;
      }
    }
  }
  // Extra bytes follow the last row but are compressed with it, so they end up inside the zlib
  // stream.
  rows.insert(rows.end(), spec.ExtraRowData.begin(), spec.ExtraRowData.end());
  return rows;
}

void AppendChunks(Bytes& out, const std::vector<PngChunkSpec>& chunks) {
  for (const PngChunkSpec& chunk : chunks) {
    Bytes bytes = PngChunk(chunk.Type, chunk.Data);
    // The last byte of a chunk belongs to its CRC, so flipping it leaves the type and the data
    // intact.
    if (chunk.BreakCrc) bytes.back() ^= 0xFF;
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
}

}  // namespace

Bytes Deflate(const Bytes& data) {
  // size goes in as the worst-case capacity and comes out as the length actually used, to which
  // the buffer is then cut.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

std::string GreyPngPart(std::int32_t width, std::int32_t height) {
  PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  // Three bytes of 0x80 per pixel; colour type and bit depth are left at the defaults of PngSpec.
  spec.Samples.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0x80);
  const Bytes png = Png(spec);
  return std::string(png.begin(), png.end());
}

Bytes PngChunk(const std::string& type, const Bytes& data) {
  Bytes out;
  PutU32BE(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length in front, hence the start at byte 4. The added
  // 4 assumes a type of exactly four characters.
  const uLong crc = crc32(0L, out.data() + 4, static_cast<uInt>(data.size() + 4));
  PutU32BE(out, static_cast<std::uint32_t>(crc));
  return out;
}

PngChunkSpec IccpChunk(const Bytes& profile, const std::string& name) {
  PngChunkSpec chunk{"iCCP", Bytes(name.begin(), name.end())};
  // The first zero ends the profile name and the second is the compression method, zlib, which the
  // deflated profile follows.
  chunk.Data.push_back(0);
  chunk.Data.push_back(0);
  const Bytes compressed = Deflate(profile);
  chunk.Data.insert(chunk.Data.end(), compressed.begin(), compressed.end());
  return chunk;
}

Bytes Png(const PngSpec& spec) {
  // The eight signature bytes. The numbers in the header are written without being checked, and
  // chunks from the spec go between IHDR and the image data, behind the image data, or behind
  // IEND.
  Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  PutU32BE(header, static_cast<std::uint32_t>(spec.Width));
  PutU32BE(header, static_cast<std::uint32_t>(spec.Height));
  header.push_back(static_cast<std::uint8_t>(spec.BitDepth));
  header.push_back(static_cast<std::uint8_t>(spec.ColourType));
  // Compression method and filter method; PNG defines only 0 for both.
  header.push_back(0);
  header.push_back(0);
  header.push_back(spec.Interlaced ? 1 : 0);
  const Bytes ihdr = PngChunk("IHDR", header);
  out.insert(out.end(), ihdr.begin(), ihdr.end());
  AppendChunks(out, spec.BeforeImageData);
  const Bytes idat = PngChunk("IDAT", Deflate(Rows(spec)));
  out.insert(out.end(), idat.begin(), idat.end());
  AppendChunks(out, spec.AfterImageData);
  const Bytes end = PngChunk("IEND", {});
  out.insert(out.end(), end.begin(), end.end());
  AppendChunks(out, spec.AfterEnd);
  return out;
}

Bytes IccProfile(const std::string& space, const std::string& deviceClass, const std::string& connection) {
  cmsContext context = cmsCreateContext(nullptr, nullptr);
  cmsHPROFILE profile = nullptr;
  if (space == "GRAY") {
    // Any profile with a valid body will do; the header fields are overwritten further down. Every
    // space other than GRAY and CMYK starts from the sRGB profile.
    cmsToneCurve* curve = cmsBuildGamma(context, 2.2);
    profile = cmsCreateGrayProfileTHR(context, cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
  } else if (space == "CMYK") {
    profile = cmsCreateLab4ProfileTHR(context, nullptr);  // rewritten below as a CMYK output profile
  } else {
    profile = cmsCreate_sRGBProfileTHR(context);
  }
  cmsUInt32Number size = 0;
  // Without a buffer the call only reports the size needed, and the second call fills the bytes.
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  cmsDeleteContext(context);
  // Bytes 12, 16 and 20 of an ICC header hold the device class, the colour space and the
  // connection space. Only these change, so the tags still belong to the profile created above.
  // Each string must have at least four characters.
  std::memcpy(bytes.data() + 12, deviceClass.data(), 4);
  std::memcpy(bytes.data() + 16, space.data(), 4);
  std::memcpy(bytes.data() + 20, connection.data(), 4);
  return bytes;
}

Bytes Webp(int width, int height, bool lossless) {
  Bytes rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red grows to the right and green downwards, and alpha drops from 255 to 128 at the middle
      // column. With a width of 4, red runs 0, 63, 127, 191.
      rgba.insert(rgba.end(),
                  {static_cast<std::uint8_t>(255 * x / width), static_cast<std::uint8_t>(255 * y / height),
                   128, static_cast<std::uint8_t>(x < width / 2 ? 255 : 128)});
    }
  }
  std::uint8_t* out = nullptr;
  const std::size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out)
                                    : WebPEncodeRGBA(rgba.data(), width, height, width * 4, 90, &out);
  // The encoder allocates the output, so it is copied before WebPFree releases it. A failed
  // encoding reports size 0 and gives an empty result.
  Bytes file(out, out + size);
  WebPFree(out);
  return file;
}

Bytes ExifWithOrientation(int orientation, bool bigEndian, int type) {
  // This prefix is not part of the TIFF data: offsets inside count from the byte order mark behind
  // it, so the 8 below points just past the TIFF header.
  Bytes out{'E', 'x', 'i', 'f', 0, 0};
  const auto u16 = [&](std::uint32_t v) {
    if (bigEndian) {
      out.push_back(static_cast<std::uint8_t>(v >> 8));
      out.push_back(static_cast<std::uint8_t>(v));
    } else {
      PutU16LE(out, v);
    }
  };
  const auto u32 = [&](std::uint32_t v) {
    if (bigEndian) {
      PutU32BE(out, v);
    } else {
      PutU32LE(out, v);
    }
  };
  out.push_back(bigEndian ? 'M' : 'I');
  out.push_back(bigEndian ? 'M' : 'I');
  u16(42);
  u32(8);
  // One directory entry: tag 274 (orientation), the type, a count of 1 and a value field of four
  // bytes.
  u16(1);
  u16(274);
  u16(static_cast<std::uint32_t>(type));
  u32(1);
  // A 16-bit value has to fill the first two bytes of the field, with padding after it. Written as
  // 32 bits in big-endian order, 6 would be 00 00 00 06 and be read as 0.
  if (type == 3) {
    u16(static_cast<std::uint32_t>(orientation));
    u16(0);
  } else {
    u32(static_cast<std::uint32_t>(orientation));
  }
  // An offset of 0 says that no further directory follows.
  u32(0);
  return out;
}

Bytes Jpeg(const JpegSpec& spec) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // With the standard handler, a libjpeg error prints a message and ends the process; no exception
  // is thrown.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(spec.Width);
  info.image_height = static_cast<JDIMENSION>(spec.Height);
  info.input_components = spec.Components;
  info.in_color_space = spec.Components == 1 ? JCS_GRAYSCALE : spec.Components == 3 ? JCS_RGB : JCS_CMYK;
  // Needs the colour space and component count set above, and resets most other parameters.
  // Quality, progression, density, arithmetic coding and the Adobe marker must therefore be set
  // after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (spec.Progressive) jpeg_simple_progression(&info);
  info.density_unit = static_cast<UINT8>(spec.DensityUnit);
  info.X_density = info.Y_density = static_cast<UINT16>(spec.Density);
  info.arith_code = spec.Arithmetic ? TRUE : FALSE;
  if (spec.Components == 4) info.write_Adobe_marker = spec.AdobeMarker ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);
  // Markers are accepted only after the start of compression and before the first row.
  for (const auto& [marker, payload] : spec.Segments)
    jpeg_write_marker(&info, marker, payload.data(), static_cast<unsigned int>(payload.size()));
  const std::size_t rowBytes = static_cast<std::size_t>(spec.Width) * spec.Components;
  Bytes row(rowBytes);
  for (int y = 0; y < spec.Height; ++y) {
    // Without samples, a repeating pattern is used: byte 2 of row 1 is 14 + 13 = 27. Given samples
    // must cover all rows.
    for (std::size_t i = 0; i < rowBytes; ++i)
      row[i] = spec.Samples.empty() ? static_cast<std::uint8_t>((i * 7 + y * 13) & 0xFF)
                                    : spec.Samples[static_cast<std::size_t>(y) * rowBytes + i];
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  // buffer and size are final only after jpeg_finish_compress. The memory comes from malloc inside
  // libjpeg and belongs to the caller, so it is copied and then freed.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {

// Called by giflib for each piece of output; UserData is the pointer handed to EGifOpen. Returning
// fewer bytes than count would signal a write error.
int WriteToBytes(GifFileType* file, const GifByteType* data, int count) {
  auto* out = static_cast<Bytes*>(file->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

}  // namespace

Bytes Gif(const GifSpec& spec) {
  Bytes out;
  int error = 0;
  GifFileType* file = EGifOpen(&out, WriteToBytes, &error);
  EGifSetGifVersion(file, !spec.Gif87);
  // giflib builds a colour map only for a power of two, so the palette needs 2, 4, 8 and so on up
  // to 256 entries of three bytes.
  const int entries = static_cast<int>(spec.Palette.size() / 3);
  std::vector<GifColorType> colours(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i)
    colours[static_cast<std::size_t>(i)] = {spec.Palette[3 * i], spec.Palette[3 * i + 1],
                                            spec.Palette[3 * i + 2]};
  ColorMapObject* map = GifMakeMapObject(entries, colours.data());
  EGifPutScreenDesc(file, spec.Width, spec.Height, 8, 0, map);
  if (spec.Loop) {
    EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(file, 11, "NETSCAPE2.0");
    // The block starts with 1, then the loop count with its low byte first: 300 loops give 1, 44,
    // 1. It has to stand before the frames.
    const unsigned char loop[3] = {1, static_cast<unsigned char>(*spec.Loop & 0xFF),
                                   static_cast<unsigned char>(*spec.Loop >> 8)};
    EGifPutExtensionBlock(file, 3, loop);
    EGifPutExtensionTrailer(file);
  }
  for (const GifFrameSpec& frame : spec.Frames) {
    // A negative disposal means no graphics control block at all, so the delay and the transparent
    // index of that frame are then ignored.
    if (frame.Disposal >= 0) {
      GraphicsControlBlock control{};
      control.DisposalMode = frame.Disposal;
      control.DelayTime = frame.DelayHundredths;
      control.TransparentColor = frame.Transparent;
      GifByteType extension[4];
      EGifGCBToExtension(&control, extension);
      EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    EGifPutImageDesc(file, frame.Left, frame.Top, frame.Width, frame.Height, frame.Interlaced, nullptr);
    std::vector<int> order;
    if (frame.Interlaced) {
      // giflib writes lines in the order it gets them, so the interlacing is done here. Ten rows
      // go out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
      constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < frame.Height; y += kStep[pass]) order.push_back(y);
    } else {
      for (int y = 0; y < frame.Height; ++y) order.push_back(y);
    }
    for (const int y : order) {
      // The line is copied because EGifPutLine wants a writable pointer and the spec is const.
      // Indexes must hold Width * Height entries.
      Bytes line(frame.Indexes.begin() + y * frame.Width, frame.Indexes.begin() + (y + 1) * frame.Width);
      EGifPutLine(file, line.data(), frame.Width);
    }
  }
  // Writes the trailer and frees the file object, so out is complete only from here on.
  EGifCloseFile(file, &error);
  GifFreeMapObject(map);
  return out;
}

namespace {

// A file in memory for libtiff; the callbacks below get a pointer to it as their handle.
struct TiffBuffer {
  Bytes Data;
  toff_t Position = 0;
};

tmsize_t TiffRead(thandle_t h, void* out, tmsize_t n) {
  auto* b = static_cast<TiffBuffer*>(h);
  // Reads at most what is left: with 100 bytes, position 90 and a request for 20, it delivers 10.
  // A position past the end delivers 0.
  const toff_t take = std::min<toff_t>(static_cast<toff_t>(n),
                                       b->Data.size() - std::min<toff_t>(b->Position, b->Data.size()));
  std::memcpy(out, b->Data.data() + b->Position, take);
  b->Position += take;
  return static_cast<tmsize_t>(take);
}
tmsize_t TiffWrite(thandle_t h, void* in, tmsize_t n) {
  auto* b = static_cast<TiffBuffer*>(h);
  // Writing past the end enlarges the buffer, and a gap left by a seek is filled with zeros.
  // Writing inside it overwrites, which libtiff needs to fill in offsets afterwards.
  if (b->Position + n > b->Data.size()) b->Data.resize(b->Position + n);
  std::memcpy(b->Data.data() + b->Position, in, static_cast<std::size_t>(n));
  b->Position += n;
  return n;
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* b = static_cast<TiffBuffer*>(h);
  // toff_t is unsigned, so a negative offset arrives as a very large number and wraps back to the
  // right position in the addition.
  b->Position = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? b->Position : b->Data.size()) + offset;
  return b->Position;
}
// Nothing to release: the buffer belongs to Tiff, which reads it after the file is closed.
int TiffClose(thandle_t) {
  return 0;
}
toff_t TiffSize(thandle_t h) {
  return static_cast<TiffBuffer*>(h)->Data.size();
}
// Returning 0 says that the file can't be mapped into memory, so libtiff goes through the read
// callback.
int TiffMap(thandle_t, void**, toff_t*) {
  return 0;
}
void TiffUnmap(thandle_t, void*, toff_t) {}

}  // namespace

Bytes Tiff(const std::vector<TiffPageSpec>& pages) {
  TiffBuffer buffer;
  TIFF* tiff = TIFFClientOpen("fixture", "w", &buffer, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                              TiffMap, TiffUnmap);
  for (const TiffPageSpec& page : pages) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.Width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.Height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, page.Channels);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, page.Channels >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // One strip holds the whole page, which is why a single write to strip 0 is enough below.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.Height);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, page.Orientation);
    if (page.Channels == 4) {
      // Marks the fourth channel as alpha that is not multiplied into the colours; without this
      // tag its meaning would be undefined.
      const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
      TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (page.XResolution) TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(*page.XResolution));
    if (page.YResolution) TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(*page.YResolution));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, page.ResolutionUnit);
    if (page.Icc)
      TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(page.Icc->size()), page.Icc->data());
    if (pages.size() > 1) TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // libtiff takes a writable pointer and may change the data while encoding, so it gets a copy.
    Bytes samples = page.Samples;
    TIFFWriteEncodedStrip(tiff, 0, samples.data(), static_cast<tmsize_t>(samples.size()));
    // Finishes this page and starts an empty directory for the next one, so no tag carries over.
    TIFFWriteDirectory(tiff);
  }
  // Closing flushes what is pending, so the data must not be taken before this.
  TIFFClose(tiff);
  return buffer.Data;
}

namespace {

Bytes BmpFile(int width, int height, int bits, int compression, const Bytes& palette, const Bytes& pixels,
              std::int32_t pixelsPerMetre) {
  Bytes out{'B', 'M'};
  // The pixels start behind the 14-byte file header, the 40-byte info header and the palette: two
  // palette entries of four bytes give 62.
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
  PutU32LE(out, offset + static_cast<std::uint32_t>(pixels.size()));
  PutU32LE(out, 0);
  PutU32LE(out, offset);
  PutU32LE(out, 40);
  PutU32LE(out, static_cast<std::uint32_t>(width));
  // A negative height keeps its two's complement bits, which in BMP means that the rows run from
  // top to bottom.
  PutU32LE(out, static_cast<std::uint32_t>(height));
  PutU16LE(out, 1);
  PutU16LE(out, static_cast<std::uint32_t>(bits));
  PutU32LE(out, static_cast<std::uint32_t>(compression));
  PutU32LE(out, static_cast<std::uint32_t>(pixels.size()));
  PutU32LE(out, static_cast<std::uint32_t>(pixelsPerMetre));
  PutU32LE(out, static_cast<std::uint32_t>(pixelsPerMetre));
  PutU32LE(out, static_cast<std::uint32_t>(palette.size() / 4));
  PutU32LE(out, 0);
  out.insert(out.end(), palette.begin(), palette.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace

Bytes Bmp24(int width, int height, const Bytes& bottomUpBgr, std::int32_t pixelsPerMetre) {
  // Pixels are written as given. The caller has to pad each row to a multiple of four bytes, as
  // BMP requires.
  return BmpFile(width, height, 24, 0, {}, bottomUpBgr, pixelsPerMetre);
}

Bytes Bmp1(int width, int height, const Bytes& bottomUpBits, const Bytes& paletteBgrx) {
  return BmpFile(width, height, 1, 0, paletteBgrx, bottomUpBits, 0);
}

Bytes BmpRle8(int width, int height, const Bytes& runs, const Bytes& paletteBgrx) {
  // Compression 1 is BMP's 8-bit run-length coding; runs must already be coded, including the end
  // marker.
  return BmpFile(width, height, 8, 1, paletteBgrx, runs, 0);
}

Bytes BmpHeader(std::int32_t width, std::int32_t height, int bits, int compression, int headerSize) {
  Bytes out{'B', 'M'};
  PutU32LE(out, 0);
  PutU32LE(out, 0);
  // The pixel offset stays 54 for every header size, which is right only for a header of 40 bytes
  // without a palette.
  PutU32LE(out, 54);
  PutU32LE(out, static_cast<std::uint32_t>(headerSize));
  PutU32LE(out, static_cast<std::uint32_t>(width));
  PutU32LE(out, static_cast<std::uint32_t>(height));
  PutU16LE(out, 1);
  PutU16LE(out, static_cast<std::uint32_t>(bits));
  PutU32LE(out, static_cast<std::uint32_t>(compression));
  // Fields not written above become zero, and 16 more zero bytes follow the header. A header size
  // of 40 gives 70 bytes in all.
  out.resize(14 + static_cast<std::size_t>(headerSize) + 16, 0);
  return out;
}

Bytes Bmp(const BmpSpec& spec) {
  const bool core = spec.HeaderSize == 12;
  // Headers from 52 bytes on have room for colour masks, except the 64-byte OS/2 form, which uses
  // that space for other fields. Size 52 takes (52 - 40) / 4 = 3 masks and size 56 takes 4.
  const std::size_t masksInHeader =
      spec.HeaderSize >= 52 && spec.HeaderSize != 64
          ? std::min<std::size_t>(spec.Masks.size(), (static_cast<std::size_t>(spec.HeaderSize) - 40) / 4)
          : 0;
  Bytes header;
  PutU32LE(header, static_cast<std::uint32_t>(spec.HeaderSize));
  if (core) {
    // The 12-byte header stores width and height in 16 bits each and has no fields for
    // compression, resolution or palette size.
    PutU16LE(header, static_cast<std::uint32_t>(spec.Width));
    PutU16LE(header, static_cast<std::uint32_t>(spec.Height));
    PutU16LE(header, 1);
    PutU16LE(header, static_cast<std::uint32_t>(spec.Bits));
  } else {
    PutU32LE(header, static_cast<std::uint32_t>(spec.Width));
    PutU32LE(header, static_cast<std::uint32_t>(spec.Height));
    PutU16LE(header, 1);
    PutU16LE(header, static_cast<std::uint32_t>(spec.Bits));
    PutU32LE(header, static_cast<std::uint32_t>(spec.Compression));
    PutU32LE(header, static_cast<std::uint32_t>(spec.Data.size()));
    PutU32LE(header, 2835);
    PutU32LE(header, 2835);
    PutU32LE(header, static_cast<std::uint32_t>(spec.Palette.size() / 4));
    PutU32LE(header, 0);
    for (std::size_t i = 0; i < masksInHeader; ++i) PutU32LE(header, spec.Masks[i]);
    // Fills the header up to its declared length, or cuts it if the declared size is under the 40
    // bytes written.
    header.resize(static_cast<std::size_t>(spec.HeaderSize), 0);
  }
  // Masks without room in the header follow it directly, as with a 40-byte header. Three of them
  // bring header to 52 bytes and the pixel offset, without a palette, to 66.
  for (std::size_t i = masksInHeader; i < spec.Masks.size(); ++i) PutU32LE(header, spec.Masks[i]);
  const std::uint32_t offset = 14 + static_cast<std::uint32_t>(header.size() + spec.Palette.size());
  Bytes out{'B', 'M'};
  PutU32LE(out, offset + static_cast<std::uint32_t>(spec.Data.size()));
  PutU32LE(out, 0);
  PutU32LE(out, offset);
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), spec.Palette.begin(), spec.Palette.end());
  out.insert(out.end(), spec.Data.begin(), spec.Data.end());
  return out;
}

}  // namespace marlune::testsupport::images
