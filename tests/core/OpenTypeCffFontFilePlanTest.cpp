#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFixture.h"
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "support/CffFontBuilder.h"

namespace {

using marlune::core::fonts::PdfOpenTypeCffCompactFontFile;
using marlune::core::fonts::PdfOpenTypeCffFontFilePlan;
using marlune::core::fonts::PdfOpenTypeCffFontProgram;
using marlune::test::BuildNameKeyedCff;
using marlune::test::Bytes;
using marlune::test::CraftedFont;
using marlune::test::FillerCharString;
using marlune::test::LoadInstalledFont;
using marlune::test::WordSum;
using Tags = std::vector<std::string>;

std::uint32_t UInt32At(const std::string& data, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(data[at + i]);
  return value;
}

std::uint16_t UInt16At(const std::string& data, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(data[at]) << 8) |
                                    static_cast<unsigned char>(data[at + 1]));
}

TEST(OpenTypeCffFontFilePlan, CantarellCompactFileKeepsTheNineTables) {
  const auto data = LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  if (!data) GTEST_SKIP() << "Cantarell not installed";
  const auto parsed = PdfOpenTypeCffFontProgram::Parse(data, "");
  const std::vector<std::int32_t> used{33, 70, 89, 137, 179, 200, 276, 313, 325, 381, 423, 444, 1109};
  const PdfOpenTypeCffCompactFontFile plan = PdfOpenTypeCffFontFilePlan::Build(*parsed, used, false);

  EXPECT_EQ(plan.FontFileSubtype, "OpenType");
  EXPECT_EQ(plan.Data.size(), 83816u);
  EXPECT_TRUE(plan.IsCompact);
  ASSERT_TRUE(plan.IsRealSubset());
  EXPECT_EQ(plan.CharStringSubset->Data.size(), 73697u);
  EXPECT_EQ(plan.EmbeddedTables,
            (Tags{"CFF ", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "name", "post"}));
  EXPECT_EQ(plan.RemovedTables, (Tags{"GDEF", "GPOS", "GSUB"}));
  EXPECT_EQ(plan.RemovedLayoutTables, (Tags{"GDEF", "GPOS", "GSUB"}));
  EXPECT_EQ(UInt32At(plan.Data, 0), 0x4F54544Fu);
  EXPECT_EQ(UInt16At(plan.Data, 4), 9);
  EXPECT_EQ(UInt16At(plan.Data, 6), 128);
  EXPECT_EQ(UInt16At(plan.Data, 8), 3);
  EXPECT_EQ(UInt16At(plan.Data, 10), 16);
  EXPECT_EQ(WordSum(plan.Data), 0xB1B0AFBAu);

  // The compact file is itself a font the program reads with the same glyphs.
  const auto reparsed = PdfOpenTypeCffFontProgram::Parse(Bytes(plan.Data), "");
  EXPECT_EQ(reparsed->GlyphCount(), parsed->GlyphCount());
  EXPECT_EQ(reparsed->FontName(), "Cantarell-Regular");
}

// A small OTTO file of ten one-program glyphs; glyph 5 is used.
CraftedFont SmallFont(const std::string& glyph5 = FillerCharString(40)) {
  CraftedFont font;
  font.Scaler = 0x4F54544F;
  font.Advances = std::vector<std::uint16_t>(10, 500);
  std::vector<std::string> programs;
  for (std::size_t g = 0; g < 10; ++g) programs.push_back(g == 5 ? glyph5 : FillerCharString(40));
  std::string cff = BuildNameKeyedCff(programs);
  // Whole words, so the compact file's table order pads as the source does.
  cff.resize((cff.size() + 3) / 4 * 4, '\0');
  font.ExtraTables = {{"CFF ", cff}};
  return font;
}

// The CID-keyed form is taken when it exists; a glyph program it cannot
// analyse (here one that divides) leaves the compact form with its blanked
// charstrings.
TEST(OpenTypeCffFontFilePlan, CidKeyedFormAndItsFallback) {
  const std::string divides{static_cast<char>(140), static_cast<char>(141), 12, 12, 14};
  const struct {
    const char* name;
    std::string glyph5;
    const char* subtype;
    Tags embedded;
  } cases[] = {{"analysed", FillerCharString(40), "CIDFontType0C", {"CFF "}},
               {"divides",
                divides,
                "OpenType",
                {"CFF ", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "name", "post"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = PdfOpenTypeCffFontProgram::Parse(Bytes(SmallFont(c.glyph5).Build()), "");
    const PdfOpenTypeCffCompactFontFile plan = PdfOpenTypeCffFontFilePlan::Build(*parsed, {5}, true);
    EXPECT_EQ(plan.FontFileSubtype, c.subtype);
    EXPECT_EQ(plan.EmbeddedTables, c.embedded);
    EXPECT_TRUE(plan.IsRealSubset());
  }
}

TEST(OpenTypeCffFontFilePlan, WholeFontAndRemovedTables) {
  struct Case {
    const char* name;
    CraftedFont font;
    bool whole;
    bool compact;  // shorter than the source
    Tags removed;
    Tags removedLayout;
    std::string reason;
  };
  std::vector<Case> cases;
  // Blanking keeps the CFF table's length: a file of the source's length
  // that is still used, for its real subset.
  cases.push_back({"same length", SmallFont(), false, false, {}, {}, ""});
  {
    CraftedFont font = SmallFont();
    font.FsType = 0x0100;
    cases.push_back({"no subsetting", font, true, false, {}, {}, ""});
  }
  {
    CraftedFont font = SmallFont();
    font.HasPost = false;
    cases.push_back(
        {"no post", font, true, false, {}, {}, "the font has no 'post' table, so it is embedded whole"});
  }
  {
    CraftedFont font = SmallFont();
    font.ExtraTables.push_back({"GSUB", std::string(64, '\0')});
    font.ExtraTables.push_back({"kern", std::string(64, '\0')});
    cases.push_back({"layout", font, false, true, {"GSUB", "kern"}, {"GSUB"}, ""});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = Bytes(c.font.Build());
    const auto parsed = PdfOpenTypeCffFontProgram::Parse(data, "");
    const PdfOpenTypeCffCompactFontFile plan = PdfOpenTypeCffFontFilePlan::Build(*parsed, {5}, false);
    EXPECT_EQ(plan.Data == *data, c.whole);
    EXPECT_EQ(plan.IsCompact, c.compact);
    EXPECT_EQ(plan.IsRealSubset(), !c.whole);
    EXPECT_EQ(plan.RemovedTables, c.removed);
    EXPECT_EQ(plan.RemovedLayoutTables, c.removedLayout);
    if (c.whole) {
      EXPECT_EQ(plan.EmbeddedTables, plan.OriginalTables);
    }
    EXPECT_EQ(plan.CharStringSubset ? plan.CharStringSubset->UnsupportedReason.value_or("") : "", c.reason);
  }
}

}  // namespace

namespace {

using marlune::test::BoxCharString;
using marlune::test::CidKeyedCff;

CraftedFont CidKeyedFont(bool rekeyed, std::uint8_t fdSelectFormat = 3, std::uint16_t fsType = 0) {
  CidKeyedCff cff;
  for (int g = 0; g < 10; ++g) cff.CharStrings.push_back(BoxCharString(10, 0, 100 + 10 * g));
  if (rekeyed) cff.Cids = {7, 2, 3, 4, 5, 6, 1, 8, 9};
  cff.FdSelectFormat = fdSelectFormat;
  CraftedFont font;
  font.Scaler = 0x4F54544F;
  font.FsType = fsType;
  font.Advances = std::vector<std::uint16_t>(10, 500);
  std::string table = cff.Build();
  table.resize((table.size() + 3) / 4 * 4, '\0');
  font.ExtraTables = {{"CFF ", table}};
  return font;
}

// A font keyed by other CIDs embeds its copy re-keyed by glyph id, the only
// form whose glyph-id codes show its glyphs, even where the writer would
// otherwise take another form; a structure that copy cannot rewrite refuses
// the font when it is read.
TEST(OpenTypeCffFontFilePlan, FontKeyedByOtherCidsAlwaysEmbedsItsRekeyedCopy) {
  const struct {
    const char* name;
    CraftedFont font;
    const char* subtype;
    bool realSubset;
  } cases[] = {{"identity charset", CidKeyedFont(false), "OpenType", true},
               {"other CIDs", CidKeyedFont(true), "CIDFontType0C", true},
               {"other CIDs, no subsetting", CidKeyedFont(true, 3, 0x0100), "CIDFontType0C", false},
               {"identity charset, FDSelect format 4", CidKeyedFont(false, 4), "OpenType", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = PdfOpenTypeCffFontProgram::Parse(Bytes(c.font.Build()), "");
    const PdfOpenTypeCffCompactFontFile plan = PdfOpenTypeCffFontFilePlan::Build(*parsed, {1}, false);
    EXPECT_EQ(plan.FontFileSubtype, c.subtype);
    EXPECT_EQ(plan.IsRealSubset(), c.realSubset);
    EXPECT_EQ(plan.CharStringSubset && plan.CharStringSubset->RekeysCids,
              std::string(c.subtype) != "OpenType");
  }

  try {
    PdfOpenTypeCffFontProgram::Parse(Bytes(CidKeyedFont(true, 4).Build()), "");
    ADD_FAILURE() << "a re-keyed font with FDSelect format 4 was read";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(),
                 "OpenType/CFF font numbers its glyphs by CIDs in a CFF form that cannot be re-keyed for "
                 "embedding.");
  }
}

}  // namespace
