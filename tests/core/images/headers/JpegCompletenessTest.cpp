/*
 * Builds small JPEG files in memory, damages or combines them at byte level, and checks which ones
 * OfficeImageReader accepts as complete. Two byte-level helpers locate a marker and the end of its
 * segment, so that a test can duplicate a header, cut after it or change its type. Another helper
 * joins two pictures under an MP index, whose offsets must agree with the final layout. A refusal
 * says little by itself, so the tests pair refused files with accepted ones that differ in one
 * respect.
 */
#include <gtest/gtest.h>

#include "core/images/OfficeImageReader.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using fx::Bytes;

// Scans bytes from just after the two-byte start marker instead of walking segments, so the same
// pair inside a payload would match too. Returns jpeg.size() when nothing matches, which callers
// must not use as an index.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t marker) {
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  }
  return jpeg.size();
}

// The big-endian length counts its own two bytes but not the marker, hence the extra 2: a length
// of 0x0011 at offset 20 ends at 20 + 2 + 17 = 39. Needs a real marker offset, as the length bytes
// are read unchecked.
std::size_t SegmentEnd(const Bytes& jpeg, std::size_t at) {
  return at + 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
}

bool Complete(const Bytes& jpeg) {
  return OfficeImageReader::HasCompleteJpegContent(jpeg, {});
}

void PutLe(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The first picture with an MP index naming it and the second picture,
// which is stored gap bytes after the first one ends.
Bytes MultiPicture(const Bytes& first, const Bytes& second, std::size_t gap, std::uint32_t secondAttributes) {
  Bytes index{'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0};
  PutLe(index, 0xB000, 2), PutLe(index, 7, 2), PutLe(index, 4, 4),
      index.insert(index.end(), {'0', '1', '0', '0'});
  PutLe(index, 0xB001, 2), PutLe(index, 4, 2), PutLe(index, 1, 4), PutLe(index, 2, 4);
  PutLe(index, 0xB002, 2), PutLe(index, 7, 2), PutLe(index, 32, 4), PutLe(index, 50, 4);
  PutLe(index, 0, 4);
  // Must be computed while index holds just its 50 header bytes; the 32 added here are the two
  // 16-byte picture entries appended below. That gives 2 + 4 + 50 + 32 = 88, and firstSize becomes
  // first.size() + 90 with the marker.
  const std::size_t segmentLength = 2 + 4 + index.size() + 32;
  const std::size_t firstSize = first.size() + 2 + segmentLength;
  const std::size_t mpfStart = 2 + 4 + 4;
  PutLe(index, 0x030000, 4), PutLe(index, static_cast<std::uint32_t>(firstSize), 4), PutLe(index, 0, 4),
      PutLe(index, 0, 4);
  PutLe(index, secondAttributes, 4), PutLe(index, static_cast<std::uint32_t>(second.size()), 4);
  // Offsets count from the byte-order mark that opens the index, 10 bytes into the file, not from
  // the file start. With first.size() = 500 and no gap, firstSize is 590 and the stored offset
  // 580.
  PutLe(index, static_cast<std::uint32_t>(firstSize + gap - mpfStart), 4), PutLe(index, 0, 4);
  Bytes out;
  out.reserve(firstSize + gap + second.size());
  out.insert(out.end(), {0xFF, 0xD8, 0xFF, 0xE2, static_cast<std::uint8_t>(segmentLength >> 8),
                         static_cast<std::uint8_t>(segmentLength), 'M', 'P', 'F', 0});
  out.insert(out.end(), index.begin(), index.end());
  // The start marker of the first picture is skipped because out already begins with one.
  out.insert(out.end(), first.begin() + 2, first.end());
  out.resize(out.size() + gap, 0);
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

TEST(JpegCompleteness, MarkerStructure) {
  const Bytes jpeg = fx::Jpeg({});
  EXPECT_TRUE(Complete(jpeg));
  Bytes trailing = jpeg;
  trailing.push_back(0);
  EXPECT_FALSE(Complete(trailing)) << "a byte after the end marker";

  Bytes twoFrames = jpeg;
  const std::size_t frame = FindMarker(jpeg, 0xC0);
  const Bytes header(jpeg.begin() + static_cast<std::ptrdiff_t>(frame),
                     jpeg.begin() + static_cast<std::ptrdiff_t>(SegmentEnd(jpeg, frame)));
  // The copy goes directly before the original, so both segments are well formed and just the
  // number of frames is wrong.
  twoFrames.insert(twoFrames.begin() + static_cast<std::ptrdiff_t>(frame), header.begin(), header.end());
  EXPECT_FALSE(Complete(twoFrames));

  const std::size_t scan = FindMarker(jpeg, 0xDA);
  Bytes emptyScan(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(SegmentEnd(jpeg, scan)));
  emptyScan.insert(emptyScan.end(), {0xFF, 0xD9});
  EXPECT_FALSE(Complete(emptyScan)) << "a scan followed directly by the end marker";
}

TEST(JpegCompleteness, MultiPictureFiles) {
  const Bytes first = fx::Jpeg({});
  fx::JpegSpec small;
  small.Width = small.Height = 4;
  const Bytes second = fx::Jpeg(small);
  EXPECT_TRUE(Complete(MultiPicture(first, second, 0, 0)));
  // The stored offset includes the gap, so the index still points at the second picture; the zero
  // byte between the pictures is what differs.
  EXPECT_FALSE(Complete(MultiPicture(first, second, 1, 0))) << "the second picture one byte late";
  EXPECT_FALSE(Complete(MultiPicture(first, second, 0, 0x01000000))) << "a data format other than JPEG";
}

TEST(JpegCompleteness, PixelBudgetOfMultiPictureFiles) {
  fx::JpegSpec large;
  large.Width = 5000;
  large.Height = 6000;
  large.Components = 1;
  // One component needs one sample per pixel: 30,000,000 bytes. A single such picture passes
  // beside a small one, so the refusal of two shows that pixels are summed over the file.
  large.Samples.assign(5000 * 6000, 128);
  const Bytes picture = fx::Jpeg(large);
  fx::JpegSpec small;
  EXPECT_TRUE(Complete(MultiPicture(picture, fx::Jpeg(small), 0, 0)));
  EXPECT_FALSE(Complete(MultiPicture(picture, picture, 0, 0))) << "60,000,000 pixels in one file";
}

TEST(JpegCompleteness, RestrictedFrameTypes) {
  fx::JpegSpec progressive;
  progressive.Progressive = true;
  EXPECT_TRUE(OfficeImageReader::HasCompleteJpegPayload(fx::Jpeg(progressive), {}, true, false));
  Bytes baseline = fx::Jpeg({});
  const std::size_t frame = FindMarker(baseline, 0xC0);
  for (const std::uint8_t marker : {0xC3, 0xC5}) {
    Bytes other = baseline;
    // Changes just the code byte after 0xFF. The same bytes must then fail or pass depending on
    // the third argument alone.
    other[frame + 1] = marker;
    EXPECT_FALSE(OfficeImageReader::HasCompleteJpegPayload(other, {}, true, false)) << int{marker};
    EXPECT_TRUE(OfficeImageReader::HasCompleteJpegPayload(other, {}, false, false)) << int{marker};
  }
}

}  // namespace
}  // namespace marlune::core::images
