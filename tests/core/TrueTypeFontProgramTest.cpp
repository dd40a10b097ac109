/*
 * Checks the TrueType parser that supplies a PDF with a font's name, metrics, widths and character
 * map, and the cache that shares its results. Installed fonts are compared with fixed values or
 * with what FreeType reads from the same bytes. Crafted fonts change one or two fields of a small
 * valid font, so that each refusal or fallback has a single cause. The cache tests then check when
 * two callers share a parse and how long it lives.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <string>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/MetricTwinLineMetrics.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"
#include "core/math/Rounding.h"

namespace true_type_font_program_test {

namespace {

using marlune::core::NotSupportedError;
using marlune::core::fonts::PdfFontProgramCache;
using marlune::core::fonts::PdfTrueTypeParsedFont;
using marlune::test::Bytes;
using marlune::test::CraftedFont;
using marlune::test::Format12Subtable;
using marlune::test::Format4Subtable;
using marlune::test::LoadInstalledFont;

// Declares the variable in the caller's scope, so it cannot be wrapped in a block of its own.
// GTEST_SKIP returns from the enclosing function, which means the macro belongs directly in a test
// body; inside a loop, a missing font ends the whole test and not just that round.
#define REQUIRE_FONT(var, path)             \
  const auto var = LoadInstalledFont(path); \
  if (!(var)) GTEST_SKIP() << "font not installed: " << (path)

// Turns the outcome into a string so that success and each refusal can be compared in one line.
// Only NotSupportedError is caught; another exception type escapes and fails the test.
std::string ParseError(const CraftedFont& font) {
  try {
    PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "");
  } catch (const NotSupportedError& error) {
    return error.what();
  }
  return "parsed";
}

TEST(TrueTypeFontProgram, LiberationSansDescriptorValues) {
  REQUIRE_FONT(data, "liberation2/LiberationSans-Regular.ttf");
  const auto font = PdfTrueTypeParsedFont::Parse(data, "");
  EXPECT_EQ(font->FontName(), "LiberationSans");
  // Box, ascent, descent and cap height are in thousandths of the em, as a PDF font descriptor
  // wants them, whatever the font's own unitsPerEm.
  EXPECT_EQ(font->FontBBox(), (std::array<std::int32_t, 4>{-544, -303, 1302, 980}));
  EXPECT_EQ(font->Ascent(), 905);
  EXPECT_EQ(font->Descent(), -212);
  EXPECT_EQ(font->CapHeight(), 688);
  // Bit value 32 marks a nonsymbolic font in the PDF descriptor flags; 64 marks italic and 1 fixed
  // pitch.
  EXPECT_EQ(font->Flags(), 32);
  EXPECT_EQ(font->StemV(), 80);
  EXPECT_EQ(font->ItalicAngle(), 0);
  EXPECT_FALSE(font->NoSubsetting());
}

// Line and decoration metrics are em ratios of the font's own tables, the
// values FreeType reports for the face.
TEST(TrueTypeFontProgram, LineAndDecorationMetricsAgreeWithFreeType) {
  REQUIRE_FONT(data, "dejavu/DejaVuSans.ttf");
  const auto font = PdfTrueTypeParsedFont::Parse(data, "");
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  // FreeType does not copy the memory it is given, so the font data has to stay alive until
  // FT_Done_Face.
  ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data->data()),
                               static_cast<FT_Long>(data->size()), 0, &face),
            0);
  // A double, so that the divisions below keep their fractions; FreeType's own fields are
  // integers.
  const double upem = face->units_per_EM;
  const auto& line = font->LineMetrics();
  EXPECT_TRUE(line.Present);
  EXPECT_DOUBLE_EQ(line.Ascent, face->ascender / upem);
  // FreeType gives the descender as a negative number below the baseline, while LineMetrics holds
  // it as a positive distance.
  EXPECT_DOUBLE_EQ(line.Descent, -face->descender / upem);
  EXPECT_DOUBLE_EQ(line.LineHeight, face->height / upem);
  const auto& decoration = font->DecorationMetrics();
  // The post table's own values (FreeType moves its position to the stem's
  // centre).
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  // The table structures belong to the face: they are not freed here and must not be used after
  // FT_Done_Face.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  ASSERT_TRUE(post && os2);
  EXPECT_DOUBLE_EQ(decoration.UnderlinePosition, post->underlinePosition / upem);
  EXPECT_DOUBLE_EQ(decoration.UnderlineThickness, post->underlineThickness / upem);
  EXPECT_DOUBLE_EQ(decoration.StrikeoutPosition, os2->yStrikeoutPosition / upem);
  EXPECT_DOUBLE_EQ(decoration.StrikeoutThickness, os2->yStrikeoutSize / upem);
  // The face goes first, because FT_Done_FreeType also destroys the faces still open in the
  // library.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// Caladea stands in for Cambria and takes Cambria's line metrics, which its
// own tables do not share; Carlito's already are Calibri's.
TEST(TrueTypeFontProgram, AMetricTwinSpacesLinesLikeTheFontItStandsInFor) {
  struct Case {
    const char* Path;
    double LineHeight, Ascent, Descent;
  };
  // Heights in units of a 2048 em. For Caladea ascent and descent add up to the line height, 1946
  // + 455 = 2401; for Carlito they make 2048 of 2500, so the line height cannot be derived from
  // the other two.
  const Case cases[] = {
      {"crosextra/Caladea-Regular.ttf", 2401.0 / 2048, 1946.0 / 2048, 455.0 / 2048},
      {"crosextra/Caladea-BoldItalic.ttf", 2401.0 / 2048, 1946.0 / 2048, 455.0 / 2048},
      {"crosextra/Carlito-Regular.ttf", 2500.0 / 2048, 1536.0 / 2048, 512.0 / 2048},
  };
  for (const Case& c : cases) {
    REQUIRE_FONT(data, c.Path);
    const auto font = PdfTrueTypeParsedFont::Parse(data, "");
    const auto& line = font->LineMetrics();
    EXPECT_TRUE(line.Present) << c.Path;
    EXPECT_DOUBLE_EQ(line.LineHeight, c.LineHeight) << c.Path;
    EXPECT_DOUBLE_EQ(line.Ascent, c.Ascent) << c.Path;
    EXPECT_DOUBLE_EQ(line.Descent, c.Descent) << c.Path;
  }
}

TEST(TrueTypeFontProgram, OnlyTheTwinsOwnNamesTakeTheOriginalsLineMetrics) {
  using marlune::core::fonts::FindMetricTwinLineMetrics;
  EXPECT_TRUE(FindMetricTwinLineMetrics(u"Caladea"));
  EXPECT_TRUE(FindMetricTwinLineMetrics(u"Caladea-Bold"));
  // The match is on case and on the whole family part: "CaladeaSans" has no hyphen after the
  // family name, and "caladea-Regular" starts with a small letter. Carlito has no entry, as its
  // own tables already serve.
  for (const std::u16string_view other : {u"CaladeaSans", u"caladea-Regular", u"Carlito-Regular", u""})
    EXPECT_FALSE(FindMetricTwinLineMetrics(other));
}

TEST(TrueTypeFontProgram, FlagsOfItalicAndFixedPitchFonts) {
  REQUIRE_FONT(italic, "liberation2/LiberationSans-Italic.ttf");
  REQUIRE_FONT(mono, "liberation2/LiberationMono-Regular.ttf");
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(italic, "")->Flags(), 32 + 64);
  // PDF counts the italic angle counterclockwise from the vertical, so a font leaning right has a
  // negative one.
  EXPECT_LT(PdfTrueTypeParsedFont::Parse(italic, "")->ItalicAngle(), -1);
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(mono, "")->Flags(), 32 + 1);
}

// Widths in 1/1000 em are FreeType's unscaled advances × 1000 / upem, rounded
// half away from zero, for the glyphs of a Turkish text.
TEST(TrueTypeFontProgram, WidthsAndGlyphLookupAgreeWithFreeType) {
  REQUIRE_FONT(data, "dejavu/DejaVuSans.ttf");
  const auto font = PdfTrueTypeParsedFont::Parse(data, "");
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data->data()),
                               static_cast<FT_Long>(data->size()), 0, &face),
            0);
  EXPECT_EQ(font->GlyphCount(), face->num_glyphs);
  EXPECT_EQ(font->UnitsPerEm(), face->units_per_EM);
  for (char32_t c : std::u32string(U"Gİ ğüşıöç ĞÜŞÖÇ Tavuk 0123")) {
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    // Glyph 0 is the missing-glyph shape. Without this check, a character absent from the font
    // could pass by both sides answering 0.
    ASSERT_GT(glyph, 0u);
    EXPECT_EQ(font->UnicodeToGlyph()->CoveringGlyph(c), static_cast<std::int32_t>(glyph));
    // Without scaling, the advance comes in font units, free of any pixel size or hinting.
    ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
    // With 2048 units per em, an advance of 128 would be exactly 62.5 and round to 63.
    const double expected = marlune::core::math::RoundHalfAwayFromZero(face->glyph->metrics.horiAdvance *
                                                                       1000.0 / face->units_per_EM);
    EXPECT_EQ(font->GetGlyphWidth1000(static_cast<std::int32_t>(glyph)), expected)
        << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
  // A Chinese character, which DejaVu Sans does not have.
  EXPECT_FALSE(font->UnicodeToGlyph()->Covers(0x4E2D));
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// Before OS/2 version 2 only the low four fsType bits count; Editable and
// Preview & Print outrank Restricted.
TEST(TrueTypeFontProgram, EmbeddingPermission) {
  const std::string bitmap =
      "TrueType font cannot be embedded: the font's OS/2 fsType permits embedding only its bitmaps, and "
      "Vantrelox "
      "embeds outlines.";
  const std::string restricted =
      "TrueType font cannot be embedded: the font's OS/2 fsType sets Restricted License embedding without "
      "Preview & "
      "Print or Editable, so its licence forbids embedding it.";
  struct Case {
    std::uint16_t version, fsType;
    std::string expected;
  };
  // 0x0200 is the bitmap-only bit, ignored in version 1 and enforced in version 2. 0x000A and
  // 0x0006 set Restricted (2) along with Editable (8) or Preview & Print (4), so the milder right
  // wins. 0x0102 in version 0 is cut to its low four bits, leaving 2, which is Restricted. 0x0100
  // only forbids subsetting, so the font still parses.
  for (const Case& c : {Case{1, 0x0200, "parsed"}, Case{2, 0x0200, bitmap}, Case{3, 0x000A, "parsed"},
                        Case{3, 0x0006, "parsed"}, Case{3, 0x0002, restricted}, Case{0, 0x0102, restricted},
                        Case{4, 0x0100, "parsed"}}) {
    CraftedFont font;
    font.Os2Version = c.version;
    font.FsType = c.fsType;
    EXPECT_EQ(ParseError(font), c.expected) << c.version << " " << c.fsType;
  }
  CraftedFont noSubset;
  noSubset.FsType = 0x0100;
  EXPECT_TRUE(PdfTrueTypeParsedFont::Parse(Bytes(noSubset.Build()), "")->NoSubsetting());
  CraftedFont noOs2;
  // Without an OS/2 table there is no fsType that could forbid embedding.
  noOs2.Os2Version.reset();
  EXPECT_EQ(ParseError(noOs2), "parsed");
}

TEST(TrueTypeFontProgram, RefusedFiles) {
  CraftedFont otto;
  // The bytes spell "OTTO", the tag of OpenType fonts with CFF outlines. It gets its own message,
  // which points to the other parser; an unknown scaler gets the general one.
  otto.Scaler = 0x4F54544F;
  EXPECT_EQ(ParseError(otto),
            "This font program parser handles TrueType fonts with glyf outlines. Use the OpenType/CFF parser "
            "path for "
            "fonts with an OTTO scaler.");
  CraftedFont other;
  other.Scaler = 0x12345678;
  EXPECT_EQ(ParseError(other),
            "Only TrueType fonts with glyf outlines can be embedded by Vantrelox.Pdf at this stage.");
  CraftedFont noName;
  noName.HasName = false;
  EXPECT_EQ(ParseError(noName), "TrueType font is missing required 'name' table.");
  CraftedFont badUpem;
  // Widths are scaled by dividing by this value, so zero has to be refused up front.
  badUpem.UnitsPerEm = 0;
  EXPECT_EQ(ParseError(badUpem), "TrueType font has an invalid unitsPerEm value.");
  CraftedFont noMetrics;
  // Glyphs beyond this count repeat the last listed advance; with a count of zero there is none to
  // repeat.
  noMetrics.NumberOfHMetrics = 0;
  EXPECT_EQ(ParseError(noMetrics), "TrueType font horizontal metrics are invalid.");
  CraftedFont noCmap;
  // The format 12 subtable sits under platform 3, encoding 1, and is not accepted there.
  noCmap.Cmaps = {{3, 1, Format12Subtable({{0x41, 0x41, 1}})}};
  EXPECT_EQ(ParseError(noCmap), "TrueType font does not contain a supported Unicode cmap subtable.");
  CraftedFont tooMany;
  // The range includes both ends, so this single small group stands for 131,073 mappings. The
  // limit has to apply to the expanded count, not to the size of the table.
  tooMany.Cmaps = {{3, 10, Format12Subtable({{0x10000, 0x10000 + 0x20000, 1}})}};
  EXPECT_EQ(ParseError(tooMany), "TrueType Unicode cmap mapping count exceeds supported limits.");
  CraftedFont tooManyGroups;
  std::string groups = Format12Subtable({{0x41, 0x41, 1}});
  // Bytes 12 to 15 of a format 12 subtable hold the big-endian group count; this sets its low
  // byte.
  groups[15] = 2;  // two groups declared, one present
  tooManyGroups.Cmaps = {{3, 10, groups}};
  EXPECT_EQ(ParseError(tooManyGroups), "TrueType format 12 cmap group count is invalid.");

  std::string truncated = CraftedFont().Build();
  truncated.resize(truncated.size() - 8);
  EXPECT_THROW(PdfTrueTypeParsedFont::Parse(Bytes(truncated), ""), NotSupportedError);
  EXPECT_THROW(PdfTrueTypeParsedFont::Parse(Bytes("tiny"), ""), NotSupportedError);
  // A null buffer is the caller's mistake and has its own error type, apart from those for
  // unusable fonts.
  EXPECT_THROW(PdfTrueTypeParsedFont::Parse(nullptr, ""), marlune::core::ArgumentNullError);
}

// A hmtx table too short for numberOfHMetrics is damage, not a reason to
// read the next table's bytes as advances.
TEST(TrueTypeFontProgram, HorizontalMetricsStayInsideTheirTable) {
  CraftedFont font;
  font.Advances = {500, 600, 700};
  // Each full entry takes 4 bytes, an advance and a side bearing, so three advances need 12 bytes
  // and 8 hold only two.
  font.HmtxLength = 8;
  EXPECT_EQ(ParseError(font), "TrueType font table data is truncated or invalid.");
}

TEST(TrueTypeFontProgram, CmapChoice) {
  CraftedFont both;
  // The subtables disagree on purpose about U+0041: glyph 1 in format 4, glyph 2 in format 12. The
  // answer shows which one was read.
  both.Cmaps = {{3, 1, Format4Subtable({{0x41, 1}})}, {3, 10, Format12Subtable({{0x41, 0x41, 2}})}};
  both.Advances = {500, 600, 700};
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(both.Build()), "")->UnicodeToGlyph()->CoveringGlyph(0x41), 2);
  CraftedFont twoFormat12;
  twoFormat12.Advances = {500, 600, 700};
  // With two format 12 subtables, the one for platform 3, encoding 10 wins, though it is listed
  // second.
  twoFormat12.Cmaps = {{0, 4, Format12Subtable({{0x41, 0x41, 1}})},
                       {3, 10, Format12Subtable({{0x41, 0x41, 2}})}};
  EXPECT_EQ(
      PdfTrueTypeParsedFont::Parse(Bytes(twoFormat12.Build()), "")->UnicodeToGlyph()->CoveringGlyph(0x41), 2);
  CraftedFont macOnly;
  macOnly.Advances = {500, 600, 700};
  // The first subtable belongs to the Macintosh platform and is not taken as a Unicode map; had it
  // been chosen, U+0041 would find no glyph.
  macOnly.Cmaps = {{1, 0, Format4Subtable({{0x42, 2}})}, {3, 1, Format4Subtable({{0x41, 1}})}};
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(macOnly.Build()), "")->UnicodeToGlyph()->CoveringGlyph(0x41),
            1);
}

// Ranges listed out of order or overlapping still give one sorted mapping per
// scalar, the range listed later winning.
TEST(TrueTypeFontProgram, CmapRangesOutOfOrderAndOverlapping) {
  using Entries = std::vector<std::pair<char32_t, std::int32_t>>;
  CraftedFont font;
  font.Advances = {500, 600, 700};
  // A group is first scalar, last scalar and first glyph, so 0x50 to 0x52 give glyphs 1 to 3. The
  // last group then replaces 0x51's glyph 2 with 9. The map keeps that 9 even though the font
  // lists only three advances.
  font.Cmaps = {
      {3, 10, Format12Subtable({{0x41, 0x42, 1}, {0x50, 0x52, 1}, {0x30, 0x30, 2}, {0x51, 0x51, 9}})}};
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "")->UnicodeToGlyph()->Entries(),
            (Entries{{0x30, 2}, {0x41, 1}, {0x42, 2}, {0x50, 1}, {0x51, 9}, {0x52, 3}}));
  CraftedFont ascending;
  ascending.Advances = {500, 600, 700};
  ascending.Cmaps = {{3, 1, Format4Subtable({{0x41, 1}, {0x42, 2}, {0x2030, 1}})}};
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(ascending.Build()), "")->UnicodeToGlyph()->Entries(),
            (Entries{{0x41, 1}, {0x42, 2}, {0x2030, 1}}));
}

// A face without a non-breaking hyphen draws it with its hyphen (U+2010),
// else with its hyphen-minus; a face's own non-breaking hyphen stays.
TEST(TrueTypeFontProgram, ANonBreakingHyphenTheFaceLacksTakesItsHyphen) {
  struct Case {
    const char* name;
    std::vector<std::pair<char32_t, std::uint16_t>> cmap;
    std::int32_t glyph;
  } const cases[] = {
      {"the hyphen-minus only", {{0x2D, 1}}, 1},
      {"the hyphen before the hyphen-minus", {{0x2D, 1}, {0x2010, 2}}, 2},
      {"the face's own", {{0x2D, 1}, {0x2011, 3}}, 3},
      {"no hyphen at all", {{0x41, 1}}, 0},
  };
  for (const Case& c : cases) {
    CraftedFont font;
    // Four advances, so that glyph 3, the face's own non-breaking hyphen, exists.
    font.Advances = {500, 600, 700, 800};
    font.Cmaps = {{3, 1, Format4Subtable(c.cmap)}};
    EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "")->UnicodeToGlyph()->CoveringGlyph(0x2011),
              c.glyph)
        << c.name;
  }
}

TEST(TrueTypeFontProgram, AdvancesRepeatAndOutOfRangeIds) {
  CraftedFont font;
  font.UnitsPerEm = 2048;
  font.Advances = {1000, 1000, 1000};
  // Only the first glyph has its own advance and the other two repeat it. 1000 × 1000 / 2048 is
  // 488.28, which rounds to 488 for all three.
  font.NumberOfHMetrics = 1;
  const auto parsed = PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "");
  EXPECT_EQ(parsed->GlyphWidths1000(), (std::vector<std::int32_t>{488, 488, 488}));  // 488.28
  CraftedFont widths;
  widths.Advances = {100, 200, 300};
  const auto three = PdfTrueTypeParsedFont::Parse(Bytes(widths.Build()), "");
  // An id below zero or past the last glyph gets the last glyph's width, not an error or zero.
  EXPECT_EQ(three->GetGlyphWidth1000(-1), 300);
  EXPECT_EQ(three->GetGlyphWidth1000(3), 300);
  EXPECT_EQ(three->GetGlyphWidth1000(1), 200);
}

TEST(TrueTypeFontProgram, FontNames) {
  CraftedFont font;
  // A name passed by the caller comes before the font's own. Spaces and the comma are dropped,
  // while letters, digits, underscore and plus stay; the last check below shows that hyphens and
  // letters beyond ASCII stay too.
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), " My Font, Bold_1+x ")->FontName(),
            "MyFontBold_1+x");
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "")->FontName(), "Crafted-Regular");
  // The PostScript name (id 6) is blank, so the full name (id 4) takes its place, without its
  // space.
  font.Names = {{3, 1, 1033, 6, u"  "}, {1, 0, 0, 4, u"Full Name"}};
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "")->FontName(), "FullName");
  // Both names are blank once white space is gone, which leaves the parser's fixed default name.
  font.Names = {{3, 1, 1033, 6, u" "}, {3, 1, 1033, 4, u"\t"}};
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "")->FontName(), "VantreloxEmbeddedFont");
  EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "Şık-Ğ")->FontName(), "Şık-Ğ");
}

TEST(TrueTypeFontProgram, StemVFollowsTheWeightClass) {
  // Up to weight 700 the stem is weight / 10 + 40: 50, 80 and 110. At 2000 that would give 240,
  // but 220 is expected, so very heavy classes do not follow the line.
  for (const auto& [weight, stemV] :
       std::vector<std::pair<std::uint16_t, std::int32_t>>{{100, 50}, {400, 80}, {700, 110}, {2000, 220}}) {
    CraftedFont font;
    font.WeightClass = weight;
    EXPECT_EQ(PdfTrueTypeParsedFont::Parse(Bytes(font.Build()), "")->StemV(), stemV) << weight;
  }
}

TEST(FontProgramCache, ParsesOncePerBufferAndName) {
  const auto data = Bytes(CraftedFont().Build());
  const auto a = PdfFontProgramCache::GetTrueType(data, "");
  const auto b = PdfFontProgramCache::GetTrueType(data, "");
  // Each call returns a new program object around one shared parse. Glyph usage is kept in the
  // program, so two users of one font do not see each other's glyphs.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->ParsedFont(), b->ParsedFont());
  a->RecordGlyphUsage(1, U'A');
  EXPECT_EQ(a->GetUsedGlyphIds(), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(b->GetUsedGlyphIds().empty());
  EXPECT_NE(PdfFontProgramCache::GetTrueType(data, "Other")->ParsedFont(), a->ParsedFont());
  // Same bytes in another buffer: the cache goes by the buffer's identity and does not compare
  // contents.
  const auto equalCopy = Bytes(*data);
  EXPECT_NE(PdfFontProgramCache::GetTrueType(equalCopy, "")->ParsedFont(), a->ParsedFont());
}

// An entry lives as long as the caller's buffer, not forever.
TEST(FontProgramCache, ParsesDieWithTheirBuffers) {
  // A weak pointer watches the parse without keeping it alive, so only another owner, such as the
  // cache, could stop it from expiring.
  std::weak_ptr<const PdfTrueTypeParsedFont> parsed;
  {
    const auto data = Bytes(CraftedFont().Build());
    parsed = PdfFontProgramCache::GetTrueType(data, "")->ParsedFont();
  }
  // Enough new buffers to sweep the table whatever earlier tests of the
  // process left in it.
  for (int i = 0; i < 1000; ++i) PdfFontProgramCache::GetTrueType(Bytes(CraftedFont().Build()), "");
  EXPECT_TRUE(parsed.expired());
}

TEST(FontProgramCache, RemembersFailuresAndNeverReusesAFreedBuffersParse) {
  CraftedFont otto;
  otto.Scaler = 0x4F54544F;
  const auto bad = Bytes(otto.Build());
  EXPECT_THROW(PdfFontProgramCache::GetTrueType(bad, ""), NotSupportedError);
  // The second call has to fail with the same error type as the first, whether or not the font is
  // parsed again.
  EXPECT_THROW(PdfFontProgramCache::GetTrueType(bad, ""), NotSupportedError);
  // The OTTO scaler alone does not satisfy the OpenType/CFF entry point either.
  EXPECT_THROW(PdfFontProgramCache::GetOpenTypeCff(bad, ""), NotSupportedError);

  // Buffers freed and reallocated, likely at the same address: each new font
  // must get its own parse.
  for (int i = 0; i < 8; ++i) {
    CraftedFont font;
    // The names run from FontA to FontH, so a parse left over from an earlier buffer would show up
    // as the wrong letter.
    font.Names = {{3, 1, 1033, 6, u"Font" + std::u16string(1, static_cast<char16_t>(u'A' + i))}};
    const auto data = Bytes(font.Build());
    EXPECT_EQ(PdfFontProgramCache::GetTrueType(data, "")->FontName(),
              "Font" + std::string(1, static_cast<char>('A' + i)));
  }
}

}  // namespace

}  // namespace true_type_font_program_test
