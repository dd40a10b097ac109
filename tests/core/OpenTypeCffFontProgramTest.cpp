#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/text/shaping/PdfTextShapingMode.h"

namespace {

using marlune::core::ArgumentError;
using marlune::core::NotSupportedError;
using marlune::core::fonts::PdfOpenTypeCffFontProgram;
using marlune::core::fonts::PdfTextShapingOptions;
using marlune::core::text::PdfTextShapingMode;
using marlune::test::Bytes;
using marlune::test::CraftedFont;
using marlune::test::Format4Subtable;
using marlune::test::LoadInstalledFont;

#define REQUIRE_FONT(var, path)             \
  const auto var = LoadInstalledFont(path); \
  if (!(var)) GTEST_SKIP() << "font not installed: " << (path)

// An OpenType/CFF file whose CFF table content the program does not read.
CraftedFont CffFont() {
  CraftedFont font;
  font.Scaler = 0x4F54544F;
  font.ExtraTables = {{"CFF ", std::string(8, '\1')}};
  return font;
}

std::string ParseError(const CraftedFont& font) {
  try {
    PdfOpenTypeCffFontProgram::Parse(Bytes(font.Build()), "");
  } catch (const NotSupportedError& error) {
    return error.what();
  }
  return "parsed";
}

TEST(OpenTypeCffFontProgram, CantarellDescriptorValues) {
  REQUIRE_FONT(regular, "../opentype/cantarell/Cantarell-Regular.otf");
  REQUIRE_FONT(bold, "../opentype/cantarell/Cantarell-Bold.otf");
  const PdfOpenTypeCffFontProgram font(PdfOpenTypeCffFontProgram::Parse(regular, ""));
  EXPECT_EQ(font.FontName(), "Cantarell-Regular");
  EXPECT_EQ(font.FontBBox(), (std::array<std::int32_t, 4>{-346, -256, 1309, 1099}));
  EXPECT_EQ(font.Parsed().Ascent(), 983);
  EXPECT_EQ(font.Parsed().Descent(), -217);
  EXPECT_EQ(font.Parsed().CapHeight(), 694);
  EXPECT_EQ(font.Parsed().Flags(), 32);
  EXPECT_EQ(font.Parsed().StemV(), 80);
  EXPECT_EQ(font.Parsed().ItalicAngle(), 0);
  EXPECT_EQ(font.Parsed().GlyphCount(), 1322);
  EXPECT_EQ(font.Parsed().UnitsPerEm(), 1000);
  EXPECT_FALSE(font.NoSubsetting());
  EXPECT_TRUE(font.CffTable().starts_with(std::string("\x01\x00", 2)));
  EXPECT_DOUBLE_EQ(font.GetAscender(10), 9.83);
  EXPECT_DOUBLE_EQ(font.GetDescender(10), 2.17);
  EXPECT_EQ(PdfOpenTypeCffFontProgram::Parse(bold, "")->StemV(), 110);
}

// The Turkish letters map to glyphs, shaped through HarfBuzz from the same
// bytes; usage lists them and the text each stands for.
TEST(OpenTypeCffFontProgram, CantarellShapesAndRecordsTurkishText) {
  REQUIRE_FONT(regular, "../opentype/cantarell/Cantarell-Regular.otf");
  PdfOpenTypeCffFontProgram font(PdfOpenTypeCffFontProgram::Parse(regular, ""));
  const auto run = font.ShapeText(u"Ğİ ğüşıöç ĞÜŞİÖÇ", PdfTextShapingOptions());
  EXPECT_EQ(run.Glyphs().size(), 16u);
  EXPECT_EQ(font.GetUsedGlyphIds(),
            (std::vector<std::int32_t>{33, 70, 89, 137, 179, 200, 276, 313, 325, 381, 423, 444, 1109}));
  EXPECT_GT(font.MeasureTextWidth(u"Ğİ", false, nullptr, std::nullopt, nullptr,
                                  PdfTextShapingMode::OpenTypeShaping, 10),
            0);
  try {
    font.ShapeText(u"a\u4E00", PdfTextShapingOptions());
    FAIL() << "an uncovered character shaped";
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(),
                 "Text contains character U+4E00 '\u4E00' at index 1 that is not covered by the "
                 "embedded OpenType/CFF font.");
  }
}

TEST(OpenTypeCffFontProgram, Refusals) {
  CraftedFont trueType = CffFont();
  trueType.Scaler = 0x00010000;
  CraftedFont noCff = CffFont();
  noCff.ExtraTables.clear();
  CraftedFont cff2 = CffFont();
  cff2.ExtraTables = {{"CFF2", std::string(8, '\1')}};
  CraftedFont noHhea = CffFont();
  noHhea.HasHhea = false;
  CraftedFont bitmapOnly = CffFont();
  bitmapOnly.FsType = 0x0200;
  CraftedFont longMetrics = CffFont();
  longMetrics.Advances = {500, 600, 700};
  longMetrics.NumberOfHMetrics = 3;
  longMetrics.HmtxLength = 8;
  const struct {
    const char* label;
    CraftedFont font;
    std::string message;
  } cases[] = {
      {"TrueType scaler", trueType,
       "Only OpenType/CFF fonts with an OTTO scaler can be parsed by this font program."},
      {"no CFF table", noCff, "OpenType font does not contain CFF outlines."},
      {"CFF2 only", cff2, "OpenType font does not contain CFF outlines."},
      {"no hhea", noHhea, "OpenType/CFF font is missing required 'hhea' table."},
      {"bitmaps only", bitmapOnly,
       "OpenType/CFF font cannot be embedded: the font's OS/2 fsType permits embedding only its bitmaps, "
       "and Vantrelox embeds outlines."},
      // Widths read past hmtx would be the next table's bytes.
      {"hmtx too short for numberOfHMetrics", longMetrics,
       "OpenType/CFF font table data is truncated or invalid."},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseError(c.font), c.message) << c.label;
  EXPECT_THROW(PdfOpenTypeCffFontProgram::Parse(Bytes(std::string(11, 'O')), ""), NotSupportedError);
}

TEST(OpenTypeCffFontProgram, StemVAndItalicFlag) {
  const struct {
    std::uint16_t weight;
    std::int32_t stemV;
  } weights[] = {{100, 50}, {400, 80}, {900, 130}, {1800, 220}, {2000, 220}};
  for (const auto& w : weights) {
    CraftedFont font = CffFont();
    font.WeightClass = w.weight;
    EXPECT_EQ(PdfOpenTypeCffFontProgram::Parse(Bytes(font.Build()), "")->StemV(), w.stemV) << w.weight;
  }
  const struct {
    double angle;
    std::uint16_t macStyle;
    std::int32_t flags;
  } angles[] = {{-0.005, 0, 32}, {-12, 0, 96}, {0, 2, 96}};
  for (const auto& a : angles) {
    CraftedFont font = CffFont();
    font.ItalicAngle = static_cast<std::int32_t>(a.angle * 65536);
    font.MacStyle = a.macStyle;
    EXPECT_EQ(PdfOpenTypeCffFontProgram::Parse(Bytes(font.Build()), "")->Flags(), a.flags) << a.angle;
  }
}

TEST(OpenTypeCffFontProgram, LatinLigatureFormAndUsageText) {
  CraftedFont crafted = CffFont();
  crafted.Advances = {500, 300, 320, 600, 410, 420};
  crafted.Cmaps = {{3, 1, Format4Subtable({{u'f', 1}, {u'i', 2}, {0xFB03, 3}})}};
  const auto parsed = PdfOpenTypeCffFontProgram::Parse(Bytes(crafted.Build()), "");
  const auto shape = [&](PdfTextShapingMode mode) {
    PdfTextShapingOptions::Settings settings;
    settings.ShapingMode = mode;
    PdfOpenTypeCffFontProgram font(parsed);
    return font.ShapeText(u"ffi", PdfTextShapingOptions(settings));
  };
  const auto ligature = shape(PdfTextShapingMode::ScalarMappingWithLatinLigatures);
  ASSERT_EQ(ligature.Glyphs().size(), 1u);
  EXPECT_EQ(ligature.Glyphs()[0].GlyphId, 3);
  EXPECT_EQ(ligature.Glyphs()[0].Text, u"ffi");
  EXPECT_EQ(shape(PdfTextShapingMode::ScalarMapping).Glyphs().size(), 3u);

  PdfOpenTypeCffFontProgram font(parsed);
  EXPECT_TRUE(font.GetUsedGlyphToUnicodeMappings().empty());
  EXPECT_EQ(font.GetGlyphToUnicodeMappings().size(), 3u);
  // Glyphs 4 and 5 are not in the cmap, so their recorded text is what counts.
  font.RecordGlyphUsage(4, std::u16string_view(u"a"));
  font.RecordGlyphUsage(4, std::u16string_view(u"ab"));
  font.RecordGlyphUsage(5, std::u16string_view(u"b"));
  font.RecordGlyphUsage(5, std::u16string_view(u"a"));
  const auto used = font.GetUsedGlyphToUnicodeMappings();
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0], (std::pair<std::u16string, std::int32_t>{u"ab", 4}));
  EXPECT_EQ(used[1], (std::pair<std::u16string, std::int32_t>{u"a", 5}));
}

}  // namespace

namespace {

// The cache parses an OpenType/CFF font once and hands out fresh instances;
// the generic look-up picks the kind from the bytes.
TEST(OpenTypeCffFontProgram, CacheSharesOneParsePerBufferAndName) {
  REQUIRE_FONT(regular, "../opentype/cantarell/Cantarell-Regular.otf");
  using marlune::core::fonts::PdfFontProgramCache;
  const auto first = PdfFontProgramCache::GetOpenTypeCff(regular, "");
  first->RecordGlyphUsage(33, U'A');
  const auto second = PdfFontProgramCache::GetProgram(regular, "");
  EXPECT_EQ(second->ParsedFont(), first->ParsedFont());
  EXPECT_NE(dynamic_cast<const PdfOpenTypeCffFontProgram*>(second.get()), nullptr);
  EXPECT_TRUE(second->GetUsedGlyphIds().empty());
  EXPECT_NE(PdfFontProgramCache::GetOpenTypeCff(regular, "Other")->ParsedFont(), first->ParsedFont());
  EXPECT_THROW(PdfFontProgramCache::GetTrueType(regular, ""), NotSupportedError);
}

}  // namespace
