/*
 * Checks the subsetter that keeps a CFF font's layout and replaces the programs of unused glyphs
 * with a bare endchar, along with the INDEX and DICT helpers it builds on. One test pins exact
 * sizes for an installed font; the others use small fonts built in memory, so that each byte can
 * be reasoned about. A refusal is a result, not an exception: the source bytes come back unchanged
 * together with a reason. The low-level readers, in contrast, throw NotSupportedError on malformed
 * data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/cff/CffStructures.h"
#include "core/fonts/cff/PdfCffCharStringSubsetter.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "support/CffFontBuilder.h"

namespace {

using marlune::core::NotSupportedError;
using marlune::core::fonts::PdfCffCharStringSubset;
using marlune::core::fonts::PdfCffCharStringSubsetter;
using marlune::core::fonts::PdfOpenTypeCffFontProgram;
using marlune::test::BuildNameKeyedCff;
using marlune::test::FillerCharString;
using marlune::test::LoadInstalledFont;
namespace cff = marlune::core::fonts::cff;

TEST(CffCharStringSubset, CantarellTurkishGlyphs) {
  const auto data = LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  if (!data) GTEST_SKIP() << "Cantarell not installed";
  const PdfOpenTypeCffFontProgram font(PdfOpenTypeCffFontProgram::Parse(data, ""));
  const std::vector<std::int32_t> used{33, 70, 89, 137, 179, 200, 276, 313, 325, 381, 423, 444, 1109};
  const PdfCffCharStringSubset subset =
      PdfCffCharStringSubsetter::Create(font.CffTable(), used, font.Parsed().GlyphCount());
  ASSERT_TRUE(subset.IsSubset) << subset.UnsupportedReason.value_or("");
  EXPECT_EQ(subset.Data.size(), 73697u);
  // The 13 requested glyphs plus glyph 0, which is kept without being asked for. With the 1308
  // blanked ones that makes 1322 glyphs.
  EXPECT_EQ(subset.RetainedGlyphCount, 14);
  EXPECT_EQ(subset.BlankedGlyphCount, 1308);
  EXPECT_EQ(subset.SourceCharStringDataLength, 44699);
  // The 1308 blanked glyphs take one byte each, which leaves 400 bytes for the 14 kept programs.
  EXPECT_EQ(subset.SubsetCharStringDataLength, 1708);
  EXPECT_EQ(subset.SourceCharStringIndexLength, 47348);
  // The INDEX overhead is the same before and after: 47348 - 44699 = 4357 - 1708 = 2649. That is 3
  // bytes of count and offset size plus 1323 offsets of 2 bytes, so the offset size is not
  // reduced.
  EXPECT_EQ(subset.SubsetCharStringIndexLength, 4357);
}

TEST(CffCharStringSubset, BlanksUnusedGlyphsInPlace) {
  std::vector<std::string> programs;
  for (std::size_t g = 0; g < 10; ++g) programs.push_back(FillerCharString(3 + g));
  const std::string source = BuildNameKeyedCff(programs);
  const auto subset = PdfCffCharStringSubsetter::Create(source, {5}, 10);
  ASSERT_TRUE(subset.IsSubset);
  // The shorter programs must not change the total length, as the rest of the font is addressed by
  // absolute offsets.
  EXPECT_EQ(subset.Data.size(), source.size());
  EXPECT_EQ(subset.RetainedGlyphCount, 2);
  EXPECT_EQ(subset.BlankedGlyphCount, 8);
  // The built font ends with its CharStrings INDEX, so its start is found by counting back from
  // the end of the source.
  const cff::CffIndex index = cff::ReadIndex(
      subset.Data, static_cast<std::int64_t>(source.size()) - subset.SourceCharStringIndexLength);
  ASSERT_EQ(index.Count, 10);
  for (std::int32_t g = 0; g < 10; ++g) {
    const auto [start, length] = index.GetObject(g);
    // Byte 0x0E is endchar, the shortest complete glyph program.
    const std::string expected = g == 0 || g == 5 ? programs[g] : std::string(1, '\x0E');
    EXPECT_EQ(subset.Data.substr(start, length), expected) << g;
  }

  // Glyphs 1 to 9 plus the implied glyph 0 cover the font, so nothing can be blanked. The missing
  // reason distinguishes this from a refusal.
  const auto all = PdfCffCharStringSubsetter::Create(source, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10);
  EXPECT_FALSE(all.IsSubset);
  EXPECT_FALSE(all.UnsupportedReason);
  EXPECT_EQ(all.Data, source);
}

TEST(CffCharStringSubset, Refusals) {
  const std::vector<std::string> programs(10, FillerCharString(4));
  const std::string source = BuildNameKeyedCff(programs);
  // Each row breaks one precondition and names the reason it must produce. Identifier 10 is the
  // first one outside a font of ten glyphs, and the header size row overwrites byte 2, the header
  // length field, with 3.
  const struct {
    const char* label;
    std::string cff;
    std::vector<std::int32_t> used;
    std::int32_t glyphCount;
    std::string reason;
  } cases[] = {
      {"used id equal to the count",
       source,
       {10},
       10,
       "A used glyph identifier is outside the CFF CharStrings range."},
      {"CFF2 header",
       BuildNameKeyedCff(programs, 2),
       {1},
       10,
       "Only CFF1 data can be subset through the OpenType CFF path."},
      {"count mismatch",
       source,
       {1},
       11,
       "The CFF CharStrings count does not match the OpenType glyph count."},
      {"header size",
       source.substr(0, 2) + std::string(1, '\x03') + source.substr(3),
       {1},
       10,
       "The CFF header size is invalid."},
      // Blanking would empty the base and accent glyphs it draws.
      {"accented endchar",
       [&] {
         std::vector<std::string> accented = programs;
         // Byte 139 encodes the operand 0, so this is four zeros followed by endchar.
         accented[4] = std::string(4, static_cast<char>(139)) + '\x0E';
         return BuildNameKeyedCff(accented);
       }(),
       {4},
       10,
       "A used glyph program draws an accented character from two other glyphs (endchar with four "
       "operands), so no glyph program can be left out."},
      // An empty program blanked to one byte would grow the INDEX.
      {"empty programs",
       BuildNameKeyedCff({FillerCharString(2), "", ""}),
       {1},
       3,
       "The rewritten CFF CharStrings INDEX grew beyond its original bounds."},
  };
  // The checks do not abort, so one failing row still lets the remaining ones run; the label tells
  // them apart.
  for (const auto& c : cases) {
    const auto subset = PdfCffCharStringSubsetter::Create(c.cff, c.used, c.glyphCount);
    EXPECT_FALSE(subset.IsSubset) << c.label;
    EXPECT_EQ(subset.UnsupportedReason.value_or(""), c.reason) << c.label;
    EXPECT_EQ(subset.Data, c.cff) << c.label;
  }
}

TEST(CffCharStringSubset, TopDictIntegers) {
  // 1234.0 and 1234.5 as real operands, then CharStrings (17).
  const std::string whole{30, 0x12, 0x34, static_cast<char>(0xA0), static_cast<char>(0xFF), 17};
  // After byte 30 a real number is packed in half bytes: 1, 2, 3, 4, then A for the decimal point,
  // a digit, and F to end it. The two strings differ in just that last digit.
  const std::string half{30, 0x12, 0x34, static_cast<char>(0xA5), static_cast<char>(0xFF), 17};
  EXPECT_EQ(cff::FindTopDictionaryInteger(whole, 17, 0, 6), 1234);
  try {
    cff::FindTopDictionaryInteger(half, 17, 0, 6);
    FAIL() << "a fractional offset was taken";
  } catch (const NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "The CFF Top DICT CharStrings offset is not an integer.");
  }
  // This dictionary holds the operand 5 under operator 18, so a search for operator 17 finds
  // nothing and returns -1.
  EXPECT_EQ(cff::FindTopDictionaryInteger(std::string{static_cast<char>(139 + 5), 18}, 17, 0, 2), -1);
}

TEST(CffCharStringSubset, IndexOffsets) {
  // count 2, offSize 1, offsets as given, then three data bytes.
  const auto index = [](char a, char b, char c) { return std::string{0, 2, 1, a, b, c, 'x', 'y', 'z'}; };
  try {
    // The offsets 1, 5, 3 would give the second object a negative length, so the INDEX is refused
    // as a whole.
    cff::ReadIndex(index(1, 5, 3), 0);
    FAIL() << "descending offsets were read";
  } catch (const NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "The CFF INDEX offsets are invalid.");
  }
  // Equal offsets are legal and mean an empty object. The header takes 2 + 1 + 3 = 6 bytes, so
  // object 1 starts at 6, is 4 - 1 = 3 long and ends at 9.
  const cff::CffIndex read = cff::ReadIndex(index(1, 1, 4), 0);
  EXPECT_EQ(read.GetObject(0).second, 0);
  EXPECT_EQ(read.GetObject(1), (std::pair<std::int32_t, std::int32_t>{6, 3}));
  EXPECT_EQ(read.End, 9);

  // 254 data bytes still fit one-byte offsets; 255 need two.
  EXPECT_EQ(cff::BuildIndex({std::string(254, 'a')}, 254)[2], 1);
  // Offsets count from 1, so the last one is the data length plus 1: 255 still fits a byte, 256
  // does not. Byte 2 of an INDEX is its offset size.
  EXPECT_EQ(cff::BuildIndex({std::string(255, 'a')}, 255)[2], 2);
}

}  // namespace
