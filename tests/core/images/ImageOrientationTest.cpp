/*
 * Checks how the EXIF orientation is read from JPEG segments and how it is reset to 1 inside an
 * EXIF block. Payloads are built byte by byte, so the tests can tell which entry was used and
 * which byte was rewritten. Reading is lenient where rewriting is strict, and a failed call still
 * overwrites its output.
 */
#include <gtest/gtest.h>

#include "core/images/raster/OfficeImageOrientationNormalizer.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

Bytes JpegWithExif(std::vector<Bytes> exifPayloads) {
  fx::JpegSpec spec;
  for (Bytes& payload : exifPayloads) spec.Segments.emplace_back(0xE1, std::move(payload));
  return fx::Jpeg(spec);
}

TEST(ImageOrientation, JpegExifSegments) {
  std::int32_t orientation = 0;
  EXPECT_TRUE(OfficeImageOrientationNormalizer::TryRead(
      JpegWithExif({fx::ExifWithOrientation(3), fx::ExifWithOrientation(6)}), {}, orientation));
  EXPECT_EQ(orientation, 6) << "a later EXIF segment overrides an earlier one";

  // The orientation still holds 6 from the call before, so the value 1 shows that a failed read
  // resets it.
  EXPECT_FALSE(OfficeImageOrientationNormalizer::TryRead(JpegWithExif({fx::ExifWithOrientation(6, false, 4)}),
                                                         {}, orientation));
  EXPECT_EQ(orientation, 1) << "an orientation written as LONG";
  EXPECT_FALSE(
      OfficeImageOrientationNormalizer::TryRead(JpegWithExif({fx::ExifWithOrientation(9)}), {}, orientation));
  EXPECT_EQ(orientation, 1);
  EXPECT_FALSE(OfficeImageOrientationNormalizer::TryRead(fx::Jpeg({}), {}, orientation));
}

// A big-endian EXIF block with an unrelated entry before the orientation,
// and optionally a second orientation entry.
Bytes ExifWithEntries(bool twoOrientations) {
  Bytes exif{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8};
  const std::uint8_t count = twoOrientations ? 3 : 2;
  exif.insert(exif.end(), {0, count});
  // The two bytes of text fit into the value field itself, so this entry refers to nothing outside
  // the directory.
  exif.insert(exif.end(), {0x01, 0x0F, 0, 2, 0, 0, 0, 2, 'A', 0, 0, 0});  // Make, ASCII "A"
  exif.insert(exif.end(), {0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0});    // orientation 6
  if (twoOrientations) exif.insert(exif.end(), {0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 3, 0, 0});
  exif.insert(exif.end(), {0, 0, 0, 0});
  return exif;
}

TEST(ImageOrientation, NeutralizingExifBlocks) {
  Bytes rewritten;
  const Bytes single = ExifWithEntries(false);
  std::int32_t orientation = 0;
  EXPECT_TRUE(
      OfficeImageOrientationNormalizer::TryReadExifOrientation(single, 0, single.size(), orientation));
  EXPECT_EQ(orientation, 6) << "found after an unrelated entry";
  ASSERT_TRUE(OfficeImageOrientationNormalizer::TryNeutralizeExifOrientation(single, rewritten));
  ASSERT_EQ(rewritten.size(), single.size());
  // Prefix 6, TIFF header 8, entry count 2 and the first entry 12 lead to the orientation entry;
  // its value starts 8 bytes in, at 36. The big-endian 6 must have become 1.
  EXPECT_EQ(rewritten[6 + 8 + 2 + 12 + 8], 0x00);
  EXPECT_EQ(rewritten[6 + 8 + 2 + 12 + 9], 0x01);

  const Bytes twice = ExifWithEntries(true);
  EXPECT_TRUE(OfficeImageOrientationNormalizer::TryReadExifOrientation(twice, 0, twice.size(), orientation));
  EXPECT_EQ(orientation, 6) << "read from the first entry";
  // Two orientations are ambiguous to rewrite although the read accepts the first, and the result
  // of the earlier call must be cleared.
  EXPECT_FALSE(OfficeImageOrientationNormalizer::TryNeutralizeExifOrientation(twice, rewritten));
  EXPECT_TRUE(rewritten.empty());

  Bytes without = ExifWithEntries(false);
  without[6 + 8 + 2 + 12 + 1] = 0x13;  // the orientation entry becomes another tag
  EXPECT_TRUE(OfficeImageOrientationNormalizer::TryNeutralizeExifOrientation(without, rewritten));
  EXPECT_EQ(rewritten, without);

  Bytes broken = ExifWithEntries(false);
  // A count above 4 bytes turns the value field into an offset, here 0x41000000 from the letter A.
  // The orientation entry is intact, yet the block is refused.
  broken[6 + 8 + 2 + 7] = 200;  // 200 bytes of Make, at an offset far outside the block
  EXPECT_FALSE(OfficeImageOrientationNormalizer::TryNeutralizeExifOrientation(broken, rewritten));
  EXPECT_TRUE(rewritten.empty());
}

}  // namespace
}  // namespace marlune::core::images
