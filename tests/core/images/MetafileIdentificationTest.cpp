/*
 * Checks that metafiles are identified from their headers and record streams, with sizes derived
 * from physical units. Each builder writes a complete minimal file and can spoil one field, so a
 * refusal can be traced to that field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/images/OfficeImageReader.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::images::AppendLittleEndian;

void Put32(Bytes& out, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// An EMF of its header and end-of-file record: a frame of 1 by 0.5 inch on
// a device of 1,000 pixels per 254 millimetres (100 per inch).
Bytes Emf(int sizeAdjustment = 0, int lastWord = 20) {
  Bytes out(88, 0);
  Put32(out, 0, 1);
  Put32(out, 4, 88);
  Put32(out, 16, 99);  // bounds right
  Put32(out, 20, 49);  // bounds bottom
  // The frame is in hundredths of a millimetre: 2540 is 25.4 mm, and 25.4 * 1000 / 254 gives the
  // expected 100 pixels. The bounds describe the same 100 by 50 area, inclusive of their last
  // pixel.
  Put32(out, 32, 2540);
  Put32(out, 36, 1270);
  Put32(out, 40, 0x464D4520);
  Put32(out, 52, 2);
  Put32(out, 72, 1000);
  Put32(out, 76, 1000);
  Put32(out, 80, 254);
  Put32(out, 84, 254);
  // Five words make the 20-byte end record, whose last word repeats its size; passing 24 breaks
  // that match.
  for (const std::int64_t value : {14, 20, 0, 16, lastWord}) AppendLittleEndian(out, value, 4);
  // Must come after the end record is appended, since the field holds the whole file's length, 88
  // + 20 = 108.
  Put32(out, 48, static_cast<std::int64_t>(out.size()) + sizeAdjustment);
  return out;
}

// A standard metafile: its 9-word header and the end record.
Bytes StandardWmf() {
  Bytes out;
  for (const std::int64_t word : {1, 9, 0x0300}) AppendLittleEndian(out, word, 2);
  // The 9 header words and the 3 words of the end record.
  AppendLittleEndian(out, 12, 4);  // size in words
  AppendLittleEndian(out, 0, 2);   // objects
  AppendLittleEndian(out, 3, 4);   // largest record
  AppendLittleEndian(out, 0, 2);   // members
  AppendLittleEndian(out, 3, 4);
  AppendLittleEndian(out, 0, 2);
  return out;
}

// The placeable header of a 1 by 0.5 inch picture before a standard metafile.
Bytes PlaceableWmf(bool goodChecksum = true) {
  Bytes out;
  AppendLittleEndian(out, 0x9AC6CDD7, 4);
  // The picture spans 1440 by 720 units at 1440 units per inch, which at 96 DPI gives the expected
  // 96 by 48 pixels.
  for (const std::int64_t word : {0, 0, 0, 1440, 720, 1440, 0, 0}) AppendLittleEndian(out, word, 2);
  std::uint32_t checksum = 0;
  // The checksum is the exclusive or of the ten 16-bit words before it, so it must be computed
  // before anything else is appended.
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= out[i] | out[i + 1] << 8;
  AppendLittleEndian(out, goodChecksum ? checksum : checksum ^ 1, 2);
  const Bytes standard = StandardWmf();
  out.insert(out.end(), standard.begin(), standard.end());
  return out;
}

TEST(MetafileIdentification, HeadersAndRecordStreams) {
  struct Case {
    const char* name;
    Bytes file;
    bool identified;
    OfficeImageFormat format = OfficeImageFormat::Unknown;
    int width = 0, height = 0;
    double dpi = 96;
  };
  const std::vector<Case> cases = {
      {"an EMF sized by its frame", Emf(), true, OfficeImageFormat::Emf, 100, 50, 100},
      {"an EMF whose size field is one byte long", Emf(1), false},
      {"an EMF whose end record's last word differs", Emf(0, 24), false},
      {"a standard WMF", StandardWmf(), true, OfficeImageFormat::Wmf, 0, 0},
      {"a placeable WMF", PlaceableWmf(), true, OfficeImageFormat::Wmf, 96, 48},
      {"a placeable WMF with a wrong checksum", PlaceableWmf(false), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngFrameInfo frames;
    OfficeImageInfo info;
    EXPECT_EQ(OfficeImageReader::TryIdentifyCore(c.file, {}, {}, false, frames, info), c.identified);
    // After a refusal the contents of info are not part of what is checked.
    if (!c.identified) continue;
    EXPECT_EQ(info.Format(), c.format);
    EXPECT_EQ(info.Width(), c.width);
    EXPECT_EQ(info.Height(), c.height);
    EXPECT_DOUBLE_EQ(info.HorizontalDpi(), c.dpi);
  }
}

}  // namespace
}  // namespace marlune::core::images
