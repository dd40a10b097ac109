/*
 * Checks how PNG bytes become a PDF image stream with an optional soft mask. Spec describes a PNG,
 * the fixture encodes it, Admit runs the conversion and keeps the result and the error text, and
 * DecodeRows undoes the row filters so that pixels can be compared. Some layouts pass their
 * compressed data through unchanged, while transparency, interlacing or alpha need the rows
 * rebuilt. Tests tell the two apart by comparing the stream with the PNG's own IDAT data.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "ImageTestSupport.h"
#include "pdf/writer/images/PngImageData.h"

namespace marlune::pdf::PdfWriter {
namespace png_image_data_test {
namespace {

using namespace imagetest;

struct Outcome {
  bool Ok = false;
  PdfImageStream Stream;
  std::string Error;
};

// Keeps the stream and the error on failure too, so tests can check that a refused PNG leaves no
// half-filled stream.
Outcome Admit(const Bytes& png) {
  Outcome outcome;
  outcome.Ok = TryGetPngImageData(png, outcome.Stream, outcome.Error, {});
  return outcome;
}

fx::PngSpec Spec(int width, int height, int depth, int colourType, Bytes samples) {
  fx::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.BitDepth = depth;
  spec.ColourType = colourType;
  spec.Samples = std::move(samples);
  return spec;
}

// The IDAT data of a PNG with one IDAT chunk.
Bytes ImageData(const Bytes& png) {
  // Chunks start after the 8-byte signature. A chunk has 4 bytes of length, 4 of type, the data
  // and 4 of CRC, so the next one lies 12 + length further on.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT")
      return Bytes(png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  return {};
}

TEST(PngImageData, OneBitGreyPassesThrough) {
  // 33 pixels of 1 bit take 5 bytes per row, the last mostly padding, so two rows are 10 bytes.
  // The odd width shows that Columns counts pixels, not whole bytes.
  const Bytes png = fx::Png(Spec(33, 2, 1, 0, Bytes(10, 0xA5)));
  const Outcome o = Admit(png);
  ASSERT_TRUE(o.Ok) << o.Error;
  EXPECT_EQ(o.Stream.DictionarySuffix,
            " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 1 "
            "/BitsPerComponent 1 /Columns 33 >>");
  // The compressed bytes are the same as in the PNG: PDF's predictor 15 reads PNG row filters, so
  // nothing has to be decoded.
  EXPECT_EQ(*o.Stream.Data, ImageData(png));
  EXPECT_FALSE(o.Stream.SoftMask);
}

TEST(PngImageData, TransparencyKeysBecomeSoftMasks) {
  fx::PngSpec rgb = Spec(2, 1, 8, 2, {10, 20, 30, 40, 50, 60});
  // The key holds 16 bits per channel, here 40, 50, 60. It matches the second pixel, which gets
  // mask value 0 while the first stays 255. The colours themselves are kept.
  rgb.BeforeImageData = {{"tRNS", {0, 40, 0, 50, 0, 60}}};
  const Outcome keyed = Admit(fx::Png(rgb));
  ASSERT_TRUE(keyed.Ok) << keyed.Error;
  ASSERT_TRUE(keyed.Stream.SoftMask);
  EXPECT_EQ(DecodeRows(keyed.Stream.SoftMask->Data, 2, 1, 1), (Bytes{255, 0}));
  EXPECT_EQ(DecodeRows(keyed.Stream.Data, 6, 3, 1), (Bytes{10, 20, 30, 40, 50, 60}));

  fx::PngSpec grey = Spec(2, 1, 8, 0, {7, 9});
  grey.BeforeImageData = {{"tRNS", {0x01, 0x2C}}};  // 300 matches no 8-bit sample
  const Outcome opaque = Admit(fx::Png(grey));
  ASSERT_TRUE(opaque.Ok);
  EXPECT_EQ(DecodeRows(opaque.Stream.SoftMask->Data, 2, 1, 1), (Bytes{255, 255}));

  fx::PngSpec packed = Spec(2, 1, 4, 0, {0x3F});
  // A 4-bit sample goes up to 15, so a key of 16 cannot be a value of this picture and the PNG is
  // refused.
  packed.BeforeImageData = {{"tRNS", {0, 16}}};
  const Outcome tooDeep = Admit(fx::Png(packed));
  EXPECT_FALSE(tooDeep.Ok);
  EXPECT_EQ(tooDeep.Error, "Grayscale PNG transparency value exceeds the image bit depth.");
  EXPECT_TRUE(tooDeep.Stream.DictionarySuffix.empty());
  packed.BeforeImageData = {{"tRNS", {0, 15}}};
  const Outcome widened = Admit(fx::Png(packed));
  ASSERT_TRUE(widened.Ok) << widened.Error;
  // The byte 0x3F holds the samples 3 and 15. Widened to 8 bits they are multiplied by 17, giving
  // 51 and 255; the key 15 then masks the second.
  EXPECT_EQ(DecodeRows(widened.Stream.Data, 2, 1, 1), (Bytes{51, 255}));
  EXPECT_EQ(DecodeRows(widened.Stream.SoftMask->Data, 2, 1, 1), (Bytes{255, 0}));
}

TEST(PngImageData, IndexedImages) {
  const Bytes palette{255, 0, 0, 0, 255, 0, 0, 0, 255};
  fx::PngSpec opaque = Spec(3, 1, 8, 3, {0, 1, 2});
  opaque.BeforeImageData = {{"PLTE", palette}, {"tRNS", {255, 255, 255}}};
  const Outcome o = Admit(fx::Png(opaque));
  ASSERT_TRUE(o.Ok) << o.Error;
  EXPECT_FALSE(o.Stream.SoftMask) << "every palette entry is opaque";
  // The number 2 is the highest index, one less than the three entries, and the hex string is the
  // palette in order.
  EXPECT_NE(o.Stream.DictionarySuffix.find("[/Indexed /DeviceRGB 2 <ff000000ff000000ff>]"), std::string::npos);

  fx::PngSpec shortAlpha = Spec(3, 1, 8, 3, {0, 1, 2});
  // The list may be shorter than the palette. Entries it leaves out are opaque, so only index 0
  // becomes transparent.
  shortAlpha.BeforeImageData = {{"PLTE", palette}, {"tRNS", {0}}};
  const Outcome masked = Admit(fx::Png(shortAlpha));
  ASSERT_TRUE(masked.Ok);
  EXPECT_EQ(DecodeRows(masked.Stream.SoftMask->Data, 3, 1, 1), (Bytes{0, 255, 255}));

  // One bit can address two entries but the palette has three, so the PNG is refused.
  fx::PngSpec oneBit = Spec(8, 1, 1, 3, {0x55});
  oneBit.BeforeImageData = {{"PLTE", palette}};
  const Outcome refused = Admit(fx::Png(oneBit));
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.Error, "PNG palette or dimensions exceed supported limits.");
}

TEST(PngImageData, InterlacedRowsAreReLaid) {
  Bytes samples;
  // 243 samples that wrap past 255, so neighbouring rows and pixels differ and a row put in the
  // wrong place would show.
  for (int i = 0; i < 9 * 9 * 3; ++i) samples.push_back(static_cast<std::uint8_t>(i * 5));
  fx::PngSpec spec = Spec(9, 9, 8, 2, samples);
  spec.Interlaced = true;
  const Bytes png = fx::Png(spec);
  const Outcome o = Admit(png);
  ASSERT_TRUE(o.Ok) << o.Error;
  EXPECT_NE(*o.Stream.Data, ImageData(png));
  // A PDF reader does not know PNG's interlace passes, so the rows must come out top to bottom, 9
  // * 3 = 27 bytes each.
  EXPECT_EQ(DecodeRows(o.Stream.Data, 27, 3, 9), samples);
}

TEST(PngImageData, ChunkOrderAndChecksums) {
  fx::PngSpec spec = Spec(1, 1, 8, 2, {1, 2, 3});
  // The last field spoils the checksum. Even a chunk of unknown type is checked when it comes
  // before the end of the image.
  spec.BeforeImageData = {{"zzZz", {1, 2}, true}};
  EXPECT_EQ(Admit(fx::Png(spec)).Error, "PNG chunk CRC is invalid.");
  spec.BeforeImageData.clear();
  spec.AfterEnd = {{"zzZz", {1, 2}, true}};
  EXPECT_TRUE(Admit(fx::Png(spec)).Ok) << "a bad chunk after IEND does not matter";

  fx::PngSpec profileLate = Spec(1, 1, 8, 3, {0});
  // The profile comes after the palette here, which breaks the required order even though both
  // chunks are well formed.
  profileLate.BeforeImageData = {{"PLTE", {1, 2, 3}}, fx::IccpChunk(fx::IccProfile())};
  EXPECT_EQ(Admit(fx::Png(profileLate)).Error, "PNG ICC profiles must occur once before palette and image data.");
}

TEST(PngImageData, ExtraRowData) {
  fx::PngSpec plain = Spec(2, 1, 8, 2, {1, 2, 3, 4, 5, 6});
  // The row needs 7 bytes, one filter byte and 6 samples; three more make the length wrong.
  plain.ExtraRowData = {0, 0, 0};
  EXPECT_EQ(Admit(fx::Png(plain)).Error, "PNG image data length does not match the expected scanline size.");
  // RGBA has to be split into colour and mask, so its rows are decoded and rewritten. The reader
  // stops after the rows it needs, and the surplus does not reach the output.
  fx::PngSpec alpha = Spec(2, 1, 8, 6, {1, 2, 3, 4, 5, 6, 7, 8});
  alpha.ExtraRowData = {0, 0, 0};
  EXPECT_TRUE(Admit(fx::Png(alpha)).Ok) << "a split takes what it needs";
}

TEST(PngImageData, SixteenBitReductionForPdf14) {
  // The reduction rounds to the nearest value of v / 257: 0x0080 gives 0.498 and so 0, 0x0081
  // gives 0.502 and so 1. Taking just the high byte would give 0 for both.
  fx::PngSpec spec = Spec(3, 1, 16, 0, {0xFF, 0xFF, 0x00, 0x80, 0x00, 0x81});
  spec.Filter = 4;
  const Outcome o = Admit(fx::Png(spec));
  ASSERT_TRUE(o.Ok) << o.Error;
  EXPECT_EQ(o.Stream.BitsPerComponent, 16);
  const PdfImageStream reduced = PrepareImageStreamForVersion(o.Stream, PdfFileVersion::Pdf14, {});
  EXPECT_EQ(reduced.BitsPerComponent, 8);
  // The suffix names the depth twice, for the image and for the predictor; both must change, or a
  // reader would cut the rows wrongly.
  EXPECT_EQ(reduced.DictionarySuffix.find("16"), std::string::npos);
  EXPECT_EQ(DecodeRows(reduced.Data, 3, 1, 1), (Bytes{255, 0, 1}));
  // PDF 1.5 brought in 16-bit samples, so from there on the stream keeps its depth.
  EXPECT_EQ(PrepareImageStreamForVersion(o.Stream, PdfFileVersion::Pdf15, {}).BitsPerComponent, 16);
}

TEST(PngImageData, BadFiltersAndTruncatedData) {
  fx::PngSpec spec = Spec(2, 1, 8, 2, {1, 2, 3, 4, 5, 6});
  // PNG defines filters 0 to 4, so 5 is the first value a decoder has to refuse.
  spec.Filter = 5;
  EXPECT_EQ(Admit(fx::Png(spec)).Error, "Unsupported PNG scanline filter: 5.");
  EXPECT_EQ(Admit(Bytes(40, 1)).Error, "Bytes are not a PNG image.");
}

}  // namespace
}  // namespace png_image_data_test
}  // namespace marlune::pdf::PdfWriter
