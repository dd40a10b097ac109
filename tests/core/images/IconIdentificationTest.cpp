#include <gtest/gtest.h>

#include <vector>

#include "core/images/OfficeImageReader.h"
#include "support/ImageFixtures.h"

namespace marlune::core::images {
namespace {

namespace fx = testsupport::images;
using Bytes = std::vector<std::uint8_t>;

void Le(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An icon file (or a cursor, type 2) of one image whose entry names the size
// (0 for 256).
Bytes Icon(const Bytes& image, int entryWidth, int entryHeight, int type = 1) {
  Bytes out;
  Le(out, 0, 2);
  Le(out, type, 2);
  Le(out, 1, 2);
  out.push_back(static_cast<std::uint8_t>(entryWidth));
  out.push_back(static_cast<std::uint8_t>(entryHeight));
  out.push_back(0);  // colours
  out.push_back(0);  // reserved
  Le(out, 1, 2);     // planes
  Le(out, 32, 2);    // bits
  Le(out, image.size(), 4);
  Le(out, 22, 4);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

Bytes Png(int width, int height) {
  fx::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.Samples.assign(static_cast<std::size_t>(width) * height * 3, 0x40);
  return fx::Png(spec);
}

// A DIB of an icon: a 40-byte header, the palette, colour rows of the index
// (or grey) and, when asked, the AND mask rows.
Bytes Dib(int width, int height, int bits, bool mask, int paletteEntries = 0, std::uint8_t index = 0) {
  Bytes out;
  Le(out, 40, 4);
  Le(out, width, 4);
  Le(out, height * 2, 4);
  Le(out, 1, 2);
  Le(out, bits, 2);
  Le(out, 0, 4);  // compression
  Le(out, 0, 4);  // image size
  Le(out, 0, 8);  // resolution
  Le(out, paletteEntries, 4);
  Le(out, 0, 4);
  const int palette = bits <= 8 ? (paletteEntries != 0 ? paletteEntries : 1 << bits) : 0;
  out.insert(out.end(), static_cast<std::size_t>(palette) * 4, 0x7F);
  const int colourRow = 4 * ((bits * width + 31) / 32);
  const int maskRow = 4 * ((width + 31) / 32);
  for (int y = 0; y < height; ++y) out.insert(out.end(), static_cast<std::size_t>(colourRow), index);
  if (mask) out.insert(out.end(), static_cast<std::size_t>(height * maskRow), 0);
  return out;
}

TEST(IconIdentification, EveryImageMustMatchItsEntry) {
  struct Case {
    const char* name;
    Bytes file;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"a 256 x 256 PNG under width 0", Icon(Png(256, 256), 0, 0), true},
      {"a 255 x 256 PNG under width 0", Icon(Png(255, 256), 0, 0), false},
      {"a 32-bit DIB without its mask", Icon(Dib(4, 4, 32, false), 4, 4), true},
      {"a 24-bit DIB without its mask", Icon(Dib(4, 4, 24, false), 4, 4), false},
      {"a 24-bit DIB with its mask", Icon(Dib(4, 4, 24, true), 4, 4), true},
      {"an 8-bit DIB within its 16 colours", Icon(Dib(4, 4, 8, true, 16, 15), 4, 4), true},
      {"an 8-bit DIB with index 16 of 16 colours", Icon(Dib(4, 4, 8, true, 16, 16), 4, 4), false},
      {"a DIB of another size than its entry", Icon(Dib(4, 4, 32, true), 8, 4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngFrameInfo frames;
    OfficeImageInfo info;
    ASSERT_TRUE(OfficeImageReader::TryIdentifyCore(c.file, {}, {}, false, frames, info));
    EXPECT_EQ(info.Format(), OfficeImageFormat::Icon);
    EXPECT_EQ(OfficeImageReader::HasCompleteIconPayload(c.file, {}), c.complete);
    EXPECT_EQ(OfficeImageReader::TryValidateContent(c.file, {}, {}, info), c.complete);
  }
  PngFrameInfo frames;
  OfficeImageInfo info;
  EXPECT_TRUE(OfficeImageReader::TryIdentifyCore(Icon(Png(256, 256), 0, 0), {}, {}, false, frames, info));
  EXPECT_EQ(info.Width(), 256);
  EXPECT_EQ(info.Height(), 256);
  // A cursor is no icon.
  EXPECT_FALSE(OfficeImageReader::TryReadIcon(Icon(Dib(4, 4, 32, true), 4, 4, 2), {}, info));
}

}  // namespace
}  // namespace marlune::core::images
