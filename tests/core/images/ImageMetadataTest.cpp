/*
 * Pins what the metadata inspector reports for JPEG, PNG, BMP and TIFF bytes, and how the XMP
 * validator and the loss report judge their input. Helpers build segments by hand, the fixtures
 * wrap them into image files, and the tests compare the resulting snapshot with numbers worked out
 * from those bytes. Metadata can be present but unreadable, so its flag is checked apart from its
 * value.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/images/metadata/OfficeImageMetadataReport.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/images/metadata/OfficeXmpPacketValidator.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

// The 12-byte signature includes its closing zero. Sequence and count are free arguments, so a
// test can declare numbers that contradict the chunks it really supplies.
Bytes IccChunk(int sequence, int count, const Bytes& piece) {
  Bytes payload{'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0};
  payload.push_back(static_cast<std::uint8_t>(sequence));
  payload.push_back(static_cast<std::uint8_t>(count));
  payload.insert(payload.end(), piece.begin(), piece.end());
  return payload;
}

OfficeImageMetadataSnapshot InspectJpeg(std::vector<std::pair<int, Bytes>> segments, int jfifUnit = 0,
                                        int jfifDensity = 1) {
  fx::JpegSpec spec;
  spec.Segments = std::move(segments);
  spec.DensityUnit = jfifUnit;
  spec.Density = jfifDensity;
  return OfficeImageMetadataInspector::Inspect(fx::Jpeg(spec), OfficeImageFormat::Jpeg, 0, {});
}

TEST(ImageMetadata, JpegIccChunksAssembleInSequenceOrder) {
  // The chunks arrive as 2, 1, 3, so joining them in file order would give 2, 2, 1, 3, 3, 3 and
  // fail.
  const OfficeImageMetadataSnapshot ordered = InspectJpeg(
      {{0xE2, IccChunk(2, 3, {2, 2})}, {0xE2, IccChunk(1, 3, {1})}, {0xE2, IccChunk(3, 3, {3, 3, 3})}});
  ASSERT_TRUE(ordered.IccProfile.has_value());
  EXPECT_EQ(*ordered.IccProfile, (Bytes{1, 2, 2, 3, 3, 3}));
  EXPECT_TRUE(ordered.HasColorRenderingMetadata);

  // A repeated number 1, a missing chunk 2 and a number 0 (numbering starts at 1) each leave the
  // profile unassembled. The kind and colour flags must stay set, so that a caller can tell an
  // unusable profile from none.
  for (const auto& broken :
       {std::vector<std::pair<int, Bytes>>{{0xE2, IccChunk(1, 2, {1})}, {0xE2, IccChunk(1, 2, {2})}},
        std::vector<std::pair<int, Bytes>>{{0xE2, IccChunk(1, 2, {1})}},
        std::vector<std::pair<int, Bytes>>{{0xE2, IccChunk(0, 1, {1})}}}) {
    const OfficeImageMetadataSnapshot snapshot = InspectJpeg(broken);
    EXPECT_TRUE(snapshot.Has(OfficeImageMetadataKinds::Icc));
    EXPECT_FALSE(snapshot.IccProfile.has_value());
    EXPECT_TRUE(snapshot.HasColorRenderingMetadata);
  }
}

// An EXIF payload whose first directory holds XResolution and YResolution
// of 300/1 and ResolutionUnit (little-endian).
Bytes ExifResolution(std::uint32_t numerator, std::uint32_t denominator, std::uint16_t unit) {
  // Offsets inside the block count from the TIFF header, which starts after the six bytes of
  // prefix, not from the start of this array.
  Bytes exif{'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0};
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
    exif.insert(exif.end(), {static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(tag >> 8),
                             static_cast<std::uint8_t>(type), 0, 1, 0, 0, 0, static_cast<std::uint8_t>(value),
                             static_cast<std::uint8_t>(value >> 8), 0, 0});
  };
  // Header 8, entry count 2, three entries of 12 and the next-directory offset 4 put the fraction
  // at 50. Both resolution tags point to it, and a fourth entry would move it.
  const std::uint32_t rational = 8 + 2 + 3 * 12 + 4;
  entry(282, 5, rational);
  entry(283, 5, rational);
  entry(296, 3, unit);
  exif.insert(exif.end(), {0, 0, 0, 0});
  for (const std::uint32_t v : {numerator, denominator})
    exif.insert(exif.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)});
  return exif;
}

TEST(ImageMetadata, ResolutionSources) {
  // JFIF overwrites, EXIF only fills gaps.
  const OfficeImageMetadataSnapshot both = InspectJpeg({{0xE1, ExifResolution(300, 1, 2)}}, 1, 72);
  EXPECT_NEAR(*both.HorizontalDpi, 72, 1e-9);
  EXPECT_TRUE(both.HasExifResolutionTags);
  const OfficeImageMetadataSnapshot unitlessJfif = InspectJpeg({{0xE1, ExifResolution(300, 1, 2)}});
  EXPECT_NEAR(*unitlessJfif.HorizontalDpi, 300, 1e-9);
  EXPECT_TRUE(unitlessJfif.HasUnitlessResolution);

  Bytes withoutJfif = fx::Jpeg({});
  withoutJfif.erase(withoutJfif.begin() + 2, withoutJfif.begin() + 2 + 2 + 16);  // drop the APP0 segment
  const Bytes exif = ExifResolution(300, 1, 2);
  // The stored length is big-endian and counts its own two bytes but not the marker: 64 bytes of
  // EXIF give 66.
  Bytes segment{0xFF, 0xE1, static_cast<std::uint8_t>((exif.size() + 2) >> 8),
                static_cast<std::uint8_t>(exif.size() + 2)};
  segment.insert(segment.end(), exif.begin(), exif.end());
  withoutJfif.insert(withoutJfif.begin() + 2, segment.begin(), segment.end());
  const OfficeImageMetadataSnapshot exifAlone =
      OfficeImageMetadataInspector::Inspect(withoutJfif, OfficeImageFormat::Jpeg, 0, {});
  EXPECT_NEAR(*exifAlone.HorizontalDpi, 300, 1e-9);
  // Unit 3 is per centimetre: 11811 / 100 = 118.11, times 2.54 gives 299.9994, hence the wider
  // tolerance.
  EXPECT_NEAR(*InspectJpeg({{0xE1, ExifResolution(11811, 100, 3)}}).VerticalDpi, 300, 0.001);
  EXPECT_FALSE(InspectJpeg({{0xE1, ExifResolution(300, 1, 1)}}).HorizontalDpi.has_value());

  fx::PngSpec png;
  png.Samples = {1, 2, 3};
  // 0x0EC4 is 3780 pixels per metre, times 0.0254 gives 96.012 DPI; the last byte, 1, names the
  // metre as the unit.
  png.BeforeImageData = {{"pHYs", {0, 0, 0x0E, 0xC4, 0, 0, 0x0E, 0xC4, 1}}};
  const OfficeImageMetadataSnapshot metres =
      OfficeImageMetadataInspector::Inspect(fx::Png(png), OfficeImageFormat::Png, 0, {});
  EXPECT_NEAR(*metres.HorizontalDpi, 96.012, 0.001);
  EXPECT_TRUE(metres.HasPhysicalResolution);

  // 2835 pixels per metre times 0.0254 is 72.009 DPI. The resize makes room for the longer info
  // header and one padded row of 4 bytes.
  Bytes bmp = fx::Bmp24(1, 1, {0, 0, 0, 0}, 2835);
  bmp.resize(14 + 124 + 4, 0);
  bmp[14] = 124;  // a version-5 header, colour space tag sRGB
  // The tag is a little-endian number, so its letters lie reversed, at 14 + 56 = 70. Plain sRGB
  // must not count as colour rendering metadata.
  bmp[70] = 'B';
  bmp[71] = 'G';
  bmp[72] = 'R';
  bmp[73] = 's';
  const OfficeImageMetadataSnapshot bitmap =
      OfficeImageMetadataInspector::Inspect(bmp, OfficeImageFormat::Bmp, 0, {});
  EXPECT_NEAR(*bitmap.HorizontalDpi, 72.009, 0.001);
  EXPECT_FALSE(bitmap.HasColorRenderingMetadata);
}

TEST(ImageMetadata, TiffPhotometricWrittenAsLong) {
  fx::TiffPageSpec page;
  page.Samples = {1, 2, 3};
  Bytes tiff = fx::Tiff({page});
  EXPECT_FALSE(
      OfficeImageMetadataInspector::Inspect(tiff, OfficeImageFormat::Tiff, 0, {}).HasColorRenderingMetadata);
  const std::size_t directory = tiff[4] | tiff[5] << 8;
  const std::size_t count = tiff[directory] | tiff[directory + 1] << 8;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = directory + 2 + 12 * i;
    // Sets the field type of tag 262 to 4, LONG, and leaves count and value alone, so the changed
    // verdict comes from the type.
    if ((tiff[entry] | tiff[entry + 1] << 8) == 262) tiff[entry + 2] = 4;
  }
  EXPECT_TRUE(
      OfficeImageMetadataInspector::Inspect(tiff, OfficeImageFormat::Tiff, 0, {}).HasColorRenderingMetadata);
}

bool Xmp(const std::string& packet) {
  const Bytes bytes(packet.begin(), packet.end());
  return OfficeXmpPacketValidator::TryValidate(bytes, 0, static_cast<std::int64_t>(bytes.size()));
}

TEST(ImageMetadata, XmpPackets) {
  EXPECT_TRUE(Xmp(R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><r/></x:xmpmeta>)"));
  EXPECT_TRUE(Xmp(R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"/>)"));
  // The prefix is the same as above, so the refusal shows that the namespace decides, not the
  // spelled name.
  EXPECT_FALSE(Xmp(R"(<x:xmpmeta xmlns:x="urn:other"/>)"));
  EXPECT_FALSE(Xmp(R"(<!DOCTYPE x><x:xmpmeta xmlns:x="adobe:ns:meta/"/>)"));
  EXPECT_FALSE(Xmp("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\xFF</x:xmpmeta>"));
  EXPECT_FALSE(Xmp(R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><open></x:xmpmeta>)"));
  EXPECT_FALSE(OfficeXmpPacketValidator::TryValidate(Bytes{'<'}, 0, 0));
}

TEST(ImageMetadata, IccReadLimitsAndLossReport) {
  bool declared = true;
  // One below and one above the accepted range of 1 byte to 4 MiB. The input is no PNG, yet the
  // error must name the maximum.
  for (const std::int32_t maximum : {0, 4'194'305}) {
    try {
      OfficeImageMetadataInspector::ReadIccProfile(Bytes{1}, OfficeImageFormat::Png, maximum, {}, declared);
      ADD_FAILURE() << maximum;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), "maximumBytes");
    }
  }
  fx::PngSpec png;
  png.Samples = {1, 2, 3};
  png.BeforeImageData = {fx::IccpChunk(fx::IccProfile(), std::string(80, 'n'))};
  EXPECT_FALSE(
      OfficeImageMetadataInspector::ReadIccProfile(fx::Png(png), OfficeImageFormat::Png, 4096, {}, declared));
  EXPECT_TRUE(declared) << "a profile name of 80 bytes is declared but unreadable";

  // The third and fourth sets differ by Icc alone, which gives one loss. Kinds in All that the
  // third set lacks produce no diagnostic.
  const auto report = std::make_shared<OfficeImageMetadataReport>(
      OfficeImageMetadataPolicy::KeepSelected, OfficeImageMetadataKinds::All,
      OfficeImageMetadataKinds::Exif | OfficeImageMetadataKinds::Icc, OfficeImageMetadataKinds::Exif,
      OfficeImageMetadataKinds::None, false);
  EXPECT_TRUE(report->HasLoss());
  ASSERT_EQ(report->Diagnostics().size(), 1u);
  EXPECT_EQ(report->Diagnostics()[0].Code(), "IMAGE_METADATA_ICC_LOST");
  EXPECT_EQ(report->Diagnostics()[0].Message(), "The requested Icc image metadata could not be retained.");
  EXPECT_EQ(report->Stripped(), OfficeImageMetadataKinds::None);
}

}  // namespace
}  // namespace marlune::core::images
