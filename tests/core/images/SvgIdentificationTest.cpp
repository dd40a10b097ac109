/*
 * Fixes how the reader recognises SVG and works out its size in CSS pixels. The tests go in
 * stages: the look at the prefix, then the parsing of lengths and view boxes, then the read of the
 * root element. The bool passed to TryReadSvg decides whether a matching prefix can be enough or
 * the document must also be well formed and in the SVG namespace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/images/OfficeImageReader.h"

namespace marlune::core::images {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Utf8(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// Little-endian UTF-16 of an ASCII text, after a byte-order mark.
Bytes Utf16LeWithMark(const std::string& text) {
  Bytes out = {0xFF, 0xFE};
  for (const char c : text) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  return out;
}

// The tag is left open, so a test has to append its end, and attributes have to start with a
// space.
const std::string kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"";

TEST(SvgIdentification, ThePrefixTestReadsAnyXmlEncodingAndSkipsDeclarations) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool match;
    bool documentType;
  } const cases[] = {
      {"utf-16 with mark", Utf16LeWithMark("<?xml version=\"1.0\"?><svg/>"), true, false},
      {"comment first", Utf8(" \n<!-- a -- b --><svg/>"), true, false},
      {"document type", Utf8("<!doctype svg><svg/>"), true, true},
      {"upper case", Utf8("<SVG/>"), true, false},
      {"other root", Utf8("<html/>"), false, false},
      {"open declaration", Utf8("<?xml version=\"1.0\""), false, false},
      {"bad comment", Utf8("<!-x--><svg/>"), false, false},
      {"broken utf-8", Bytes{0xC3, 0x28, '<', 's', 'v', 'g'}, false, false},
  };
  // In the last row C3 opens a two-byte UTF-8 sequence that 28 cannot continue, so the text is
  // refused although the root name follows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool documentType = false;
    EXPECT_EQ(OfficeImageReader::HasSvgXmlPrefix(c.bytes, documentType), c.match);
    EXPECT_EQ(documentType, c.documentType);
  }
}

TEST(SvgIdentification, LengthsAndViewBoxes) {
  // At 96 pixels to the inch 10cm is 10 / 2.54 * 96 = 377.95 and 72pt is 96; a q is a quarter of a
  // millimetre, and a bare number counts as pixels.
  struct Length {
    const char* text;
    double pixels;  // 0: unusable
  } const lengths[] = {
      {"10cm", 377.9527559055118},
      {" 72PT ", 96},
      {"+2in", 192},
      {"1e1", 10},
      {"4q", 3.7795275590551185},
      {"50%", 0},
      {"5em", 0},
      {"0", 0},
      {"-1px", 0},
      {"inf", 0},
      {"0x10", 0},
      {"", 0},
  };
  for (const Length& l : lengths) {
    SCOPED_TRACE(l.text);
    // Starts at -1 to show that a refused length sets the result to 0 rather than leaving it
    // alone.
    double pixels = -1;
    EXPECT_EQ(OfficeImageReader::TryParseSvgLength(l.text, pixels), l.pixels > 0);
    EXPECT_DOUBLE_EQ(pixels, l.pixels);
  }
  double width = 0;
  double height = 0;
  EXPECT_TRUE(OfficeImageReader::TryParseSvgViewBox(" 0,0 200\t100 ", width, height));
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
  EXPECT_FALSE(OfficeImageReader::TryParseSvgViewBox("0 0 200", width, height));
  EXPECT_FALSE(OfficeImageReader::TryParseSvgViewBox("0 0 200 0", width, height));
  EXPECT_FALSE(OfficeImageReader::TryParseSvgViewBox("0 0 200 100 5", width, height));
  // The successful parse had put 200 here, so a refusal must clear the result.
  EXPECT_EQ(width, 0);
}

TEST(SvgIdentification, TheRootGivesTheSizeInCssPixels) {
  OfficeImageInfo info;
  ASSERT_TRUE(OfficeImageReader::TryReadSvg(Utf8(kSvg + " width=\"10cm\"/>"), {}, true, info));
  EXPECT_EQ(info.Format(), OfficeImageFormat::Svg);
  // 377.95 is rounded to the nearest pixel; with neither a height nor a view box the height stays
  // 0.
  EXPECT_EQ(info.Width(), 378);
  EXPECT_EQ(info.Height(), 0);
  EXPECT_EQ(info.HorizontalDpi(), 96);

  ASSERT_TRUE(
      OfficeImageReader::TryReadSvg(Utf8(kSvg + " width=\"50%\" viewBox=\"0 0 200 100\"/>"), {}, true, info));
  EXPECT_EQ(info.Width(), 200);
  EXPECT_EQ(info.Height(), 100);
  EXPECT_EQ(info.AspectRatio(), 2);
  EXPECT_TRUE(info.HasViewBox());

  ASSERT_TRUE(
      OfficeImageReader::TryReadSvg(Utf8(kSvg + " height=\"30\" viewBox=\"0 0 200 100\"/>"), {}, true, info));
  // The view box is twice as wide as high, so a height of 30 gives 30 * 200 / 100 = 60.
  EXPECT_EQ(info.Width(), 60) << "the missing side from the view box's ratio";
}

TEST(SvgIdentification, StrictReadingWantsTheSvgNamespaceAndAWellFormedDocument) {
  OfficeImageInfo info;
  const Bytes upper = Utf8("<SVG width=\"10\" height=\"10\"/>");
  EXPECT_TRUE(OfficeImageReader::TryReadSvg(upper, {}, false, info));
  EXPECT_FALSE(OfficeImageReader::TryReadSvg(upper, {}, true, info));
  // A refused read also clears what the lenient read had filled in.
  EXPECT_EQ(info.Format(), OfficeImageFormat::Unknown);

  const Bytes broken = Utf8(kSvg + " width=\"10\"><g></svg>");
  EXPECT_TRUE(OfficeImageReader::TryReadSvg(broken, {}, false, info)) << "its prefix vouches for it";
  EXPECT_FALSE(OfficeImageReader::TryReadSvg(broken, {}, true, info));
  EXPECT_FALSE(OfficeImageReader::TryReadSvg(Utf8("<!DOCTYPE svg>" + kSvg + "><g></svg>"), {}, false, info))
      << "a document type declaration forces a full read";

  // Without a prefix only the file name lets the reader look further.
  const Bytes late = Utf8("x<svg/>");
  // The name ends in .png, so the stray x before the root is enough for a refusal even in the
  // lenient mode.
  EXPECT_FALSE(OfficeImageReader::TryReadSvg(late, "a.png", false, info));
  PngFrameInfo frames;
  // Identification by content alone finds the SVG, even though the root gives neither a size nor a
  // view box.
  EXPECT_TRUE(OfficeImageReader::TryIdentifyCore(Utf8(kSvg + "/>"), {}, {}, false, frames, info));
  EXPECT_EQ(info.Format(), OfficeImageFormat::Svg);
}

}  // namespace
}  // namespace marlune::core::images
