/*
 * Checks how glyph ids are turned back into text for a PDF, and how a subset font gets its name
 * tag. A character map is reduced to one canonical text per glyph; pins build on it and hand out
 * extra codes when one glyph has to stand for a second text. A font program records which glyphs
 * were used and with which text, and reports them as text and glyph pairs. Pairs of that same
 * shape are what the composite ToUnicode builder takes. Most inputs are small hand-made maps and
 * fonts, so the expected values can be worked out from the test itself.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/shaping/PdfCanonicalGlyphText.h"
#include "core/fonts/shaping/PdfGlyphTextPins.h"
#include "core/fonts/truetype/PdfSubsetTag.h"
#include "core/fonts/truetype/PdfToUnicodeCMapBuilder.h"

namespace {

using namespace marlune::core::fonts;
using marlune::test::Bytes;
using marlune::test::CraftedFont;
using marlune::test::Format4Subtable;

// Entries are {scalar, glyph id}, so several scalars may name the same glyph; that is what makes a
// choice of canonical text necessary.
std::shared_ptr<const PdfCanonicalGlyphText> Canonical(std::vector<PdfUnicodeGlyphMap::Entry> entries) {
  return std::make_shared<const PdfCanonicalGlyphText>(
      std::make_shared<const PdfUnicodeGlyphMap>(std::move(entries)));
}

TEST(FontCanonicalGlyphText, PreferredScalarPerGlyph) {
  const auto canonical = Canonical({{0x41, 1},
                                    {0x391, 1},
                                    {0xAD, 2},
                                    {0xFB01, 3},
                                    {0x644, 4},
                                    {0xFEDD, 4},
                                    {0xFEFB, 5},
                                    {0x20, 0},
                                    {0x1F600, 6}});
  EXPECT_EQ(canonical->TryGet(1), u"A");             // equal rank, smaller scalar
  EXPECT_FALSE(canonical->TryGet(2));                // a soft hyphen is no text
  EXPECT_EQ(canonical->TryGet(3), u"fi");            // ligature letters
  EXPECT_EQ(canonical->TryGet(4), u"\u0644");        // the letter outranks its presentation form
  EXPECT_EQ(canonical->TryGet(5), u"\u0644\u0627");  // lam-alef presented as its two letters
  // Glyph 0 has no text even though the map above gives it a space, so a missing glyph is not read
  // back as one.
  EXPECT_FALSE(canonical->TryGet(0));
  EXPECT_EQ(canonical->TryGet(6), u"\U0001F600");
  EXPECT_THROW(PdfCanonicalGlyphText(nullptr), marlune::core::ArgumentNullError);
}

TEST(FontGlyphTextPins, PinsAndAliasCodes) {
  // Glyph 3 is reached from two scalars, which the alias cases need; glyph 4 has a single one.
  const auto canonical = Canonical({{0xC5, 3}, {0x212B, 3}, {0x41, 4}});
  PdfGlyphTextPins pins(canonical, 100, true);
  EXPECT_EQ(pins.TryResolveCode(3, u"\u00C5"), 3);
  // The canonical text keeps the glyph id as its code, while the second text gets the base plus
  // its scalar: 100 + 8491 = 8591.
  EXPECT_EQ(pins.TryResolveCode(3, u"\u212B"), 100 + 0x212B);
  EXPECT_EQ(pins.TryResolveCode(3, u"\u00C5\u0301"), std::nullopt);  // two scalars never get an alias
  EXPECT_EQ(pins.TryResolveCode(4, u"B"), std::nullopt);             // the font does not map B to glyph 4
  EXPECT_EQ(pins.TryResolveCode(0, u"A"), std::nullopt);
  EXPECT_EQ(pins.TryResolveCode(9, u"x"), std::nullopt);  // no canonical text: no pin
  EXPECT_FALSE(pins.TryGetPinned(9));
  ASSERT_EQ(pins.GetAliases().size(), 1u);
  EXPECT_EQ(pins.GetAliases()[0].Text, u"\u212B");
  EXPECT_EQ(pins.GetAliases()[0].GlyphId, 3);

  PdfGlyphTextPins high(canonical, 65000, true);
  // Pins glyph 3 to its canonical text first, so that the next call needs an alias: 65000 + 8491 =
  // 73491, which does not fit in 16 bits.
  high.TryResolveCode(3, u"\u00C5");
  EXPECT_EQ(high.TryResolveCode(3, u"\u212B"), std::nullopt);  // the code would pass 65,535

  // Merging an object into itself must leave the list as it was, neither doubling the alias nor
  // walking a list that grows.
  pins.MergeFrom(pins);
  EXPECT_EQ(pins.GetAliases().size(), 1u);
  PdfGlyphTextPins other(canonical, 100, true);
  other.MergeFrom(pins);
  EXPECT_EQ(other.TryGetPinned(3), u"\u00C5");
  EXPECT_EQ(other.GetAliases().size(), 1u);
  // Clearing drops the pinned texts and the aliases together.
  pins.Clear();
  EXPECT_FALSE(pins.TryGetPinned(3));
  EXPECT_TRUE(pins.GetAliases().empty());
}

// Calls with the same data give programs with separate usage records: below, the second one does
// not report what the first recorded.
std::unique_ptr<PdfTrueTypeFontProgram> Program(const FontBytes& data) {
  return PdfFontProgramCache::GetTrueType(data, "");
}

CraftedFont ThreeGlyphFont() {
  CraftedFont font;
  // Four advances for three mapped glyphs, because glyph 0 is the .notdef glyph and needs one too.
  font.Advances = {500, 600, 700, 800};
  font.Cmaps = {{3, 1, Format4Subtable({{0x41, 1}, {0x42, 2}, {0xFB01, 3}})}};
  return font;
}

TEST(FontGlyphUsage, RecordedTextsAndToUnicodeMappings) {
  const auto data = Bytes(ThreeGlyphFont().Build());
  const auto program = Program(data);
  EXPECT_TRUE(program->GetUsedGlyphToUnicodeMappings().empty());
  using Pairs = std::vector<std::pair<std::u16string, std::int32_t>>;
  // The full list keeps the scalar as mapped, U+FB01 for glyph 3, and needs no recorded use.
  EXPECT_EQ(program->GetGlyphToUnicodeMappings(), (Pairs{{u"A", 1}, {u"B", 2}, {u"\uFB01", 3}}));

  // Longer texts win; of equal length the ordinally smaller one, in any order.
  program->RecordGlyphUsage(3, u"f");
  program->RecordGlyphUsage(3, u"fi");
  program->RecordGlyphUsage(3, u"f");
  program->RecordGlyphUsage(0, U'?');
  program->RecordGlyphUsage(-1, U'?');
  // Glyph 0 counts as used but gives no mapping below, as it has no text; the negative id is
  // dropped.
  EXPECT_EQ(program->GetUsedGlyphIds(), (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(program->GetUsedGlyphToUnicodeMappings(), (Pairs{{u"fi", 3}}));
  const auto second = Program(data);
  second->RecordGlyphUsage(2, u"y");
  second->RecordGlyphUsage(2, u"x");
  EXPECT_EQ(second->GetUsedGlyphToUnicodeMappings(), (Pairs{{u"B", 2}}));  // the canonical text comes first

  ASSERT_EQ(program->TextPins()->TryResolveCode(1, u"A"), 1);
  program->MergeTextPinsFrom(*second);
  // Merging pins needs both programs to have the same font: the one built from the same data
  // passes, another font throws.
  EXPECT_THROW(program->MergeTextPinsFrom(*Program(Bytes(CraftedFont().Build()))),
               marlune::core::InvalidOperationError);
}

TEST(FontToUnicodeCMap, WinAnsiAndCompositeMaps) {
  const std::string winAnsi = PdfToUnicodeCMapBuilder::BuildWinAnsiToUnicodeCMap();
  EXPECT_NE(winAnsi.find("/CMapName /Vantrelox-WinAnsi-UCS def\n"), std::string::npos);
  // A bfchar block holds at most 100 entries, so the 218 codes are split into 100, 100 and 18.
  EXPECT_NE(winAnsi.find("100 beginbfchar\n<20> <0020>\n"), std::string::npos);
  EXPECT_NE(winAnsi.find("18 beginbfchar\n"), std::string::npos);
  EXPECT_NE(winAnsi.find("<80> <20AC>\n"), std::string::npos);
  EXPECT_NE(winAnsi.find("<AD> <00AD>\n"), std::string::npos);
  EXPECT_EQ(winAnsi.find("<81>"), std::string::npos);
  EXPECT_EQ(winAnsi.find("<7F>"), std::string::npos);
  std::size_t entries = 0;
  // Each entry contains "> <" once, between code and text, and so does the codespace line, hence
  // the extra one in the total.
  for (std::size_t at = winAnsi.find("> <"); at != std::string::npos; at = winAnsi.find("> <", at + 1))
    ++entries;
  // Codes 0x20 to 0xFF are 224; without 0x7F and the five that Windows-1252 leaves undefined, 218
  // remain.
  EXPECT_EQ(entries, 218u + 1u);  // plus the codespace range

  // The repeated pairs are written out as they are, not merged, so 250 entries give blocks of 100,
  // 100 and 50.
  std::vector<std::pair<std::u16string, std::int32_t>> pairs(250, {u"A", 0x24});
  pairs[0] = {u"fi", 0x0F01};
  // A scalar beyond the BMP is written as its UTF-16 surrogate pair, D83D DE00.
  pairs[1] = {u"\U0001F600", 0x1234};
  const std::string composite = PdfToUnicodeCMapBuilder::BuildCompositeToUnicodeCMap(pairs);
  EXPECT_NE(composite.find("1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n100 beginbfchar\n<0F01> "
                           "<00660069>\n<1234> <D83DDE00>\n<0024> <0041>\n"),
            std::string::npos);
  EXPECT_NE(composite.find("endbfchar\n50 beginbfchar\n"), std::string::npos);
  const std::string empty = PdfToUnicodeCMapBuilder::BuildCompositeToUnicodeCMap({});
  // Without pairs no bfchar block is written at all, not even one with a count of zero.
  EXPECT_EQ(
      empty,
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Vantrelox-Identity-Glyph-UCS def\n/CMapType 2 def\n1 "
      "begincodespacerange\n<0000> <FFFF>\nendcodespacerange\nendcmap\nCMapName currentdict /CMap "
      "defineresource "
      "pop\nend\nend\n");
}

TEST(FontSubsetTag, StableLettersThatFollowTheInputs) {
  const std::vector<std::uint8_t> hash(32, 7);
  const std::string tagged = PdfSubsetTag::ApplyWithFontHash("Font-Regular", {0, 3, 7}, hash);
  // Six letters and a plus sign come before the twelve characters of the name.
  ASSERT_EQ(tagged.size(), 7u + 12u);
  EXPECT_EQ(tagged.substr(6), "+Font-Regular");
  for (char c : tagged.substr(0, 6)) EXPECT_TRUE(c >= 'A' && c <= 'Z');
  EXPECT_EQ(tagged, PdfSubsetTag::ApplyWithFontHash("Font-Regular", {0, 3, 7}, hash));
  // The order of the glyph ids counts, not just which ids are present.
  EXPECT_NE(tagged, PdfSubsetTag::ApplyWithFontHash("Font-Regular", {0, 7, 3}, hash));
  EXPECT_NE(tagged, PdfSubsetTag::ApplyWithFontHash("Font-Bold", {0, 3, 7}, hash));
  EXPECT_EQ(PdfSubsetTag::ApplyWithFontHash("", {}, hash).size(), 7u);
}

}  // namespace
