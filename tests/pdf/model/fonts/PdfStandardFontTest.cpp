/*
 * Pins the tables and naming rules for the standard PDF fonts: widths, bounds and kerning in
 * thousandths of the font size, the mapping from family names to faces, resource names and text
 * estimates. The last test covers the parser that splits a font family list into names. Expected
 * values are written out as numbers, so any change to a table or a fallback shows up here. Values
 * outside the font enumeration are tried as well: the width lookup reports failure, while the
 * mapper and the style functions throw.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "pdf/writer/fonts/PdfStandardFontWidths.h"
#include "pdf/writer/fonts/PdfFontResourceName.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace {

using namespace marlune::pdf;
using F = PdfStandardFont;

// Turns a failed lookup into -1, so that a missing width can stand in the same table as real ones.
std::int32_t Width(F font, char16_t ch) {
  std::int32_t width = -1;
  return PdfStandardFontWidths::TryGetWidth1000(font, ch, width) ? width : -1;
}

TEST(PdfStandardFontWidths, AdvanceWidthsFromTheAfmTables) {
  struct Case {
    F font;
    char16_t ch;
    std::int32_t width;
  };
  // Oblique Helvetica shares the upright width of 667, and the no-break space is as wide as the
  // space, 278. Courier has no entry in this lookup, and neither does a CJK character in
  // Helvetica; both give -1.
  for (const Case& c :
       {Case{F::Helvetica, u'A', 667}, Case{F::HelveticaOblique, u'A', 667},
        Case{F::HelveticaBold, u'A', 722}, Case{F::TimesRoman, u'A', 722}, Case{F::TimesItalic, u'A', 611},
        Case{F::TimesBoldItalic, u'A', 667}, Case{F::TimesBold, u'W', 1000}, Case{F::Helvetica, u' ', 278},
        Case{F::TimesRoman, u' ', 250}, Case{F::Helvetica, u'\u00A0', 278},
        Case{F::Helvetica, u'\u00AD', 333}, Case{F::Helvetica, u'\u20AC', 556},
        Case{F::TimesRoman, u'\u20AC', 500}, Case{F::Helvetica, u'\u011E', 778},
        Case{F::Helvetica, u'\u015F', 500}, Case{F::Courier, u'A', -1}, Case{F::Helvetica, u'\u4E2D', -1}}) {
    EXPECT_EQ(Width(c.font, c.ch), c.width)
        << static_cast<int>(c.font) << " U+" << std::hex << static_cast<int>(c.ch);
  }
  // The dotless i has the same width in all six faces.
  for (F font :
       {F::Helvetica, F::HelveticaBold, F::TimesRoman, F::TimesItalic, F::TimesBold, F::TimesBoldItalic})
    EXPECT_EQ(Width(font, u'\u0131'), 278);
  EXPECT_EQ(Width(static_cast<F>(12), u'A'), -1);
}

TEST(PdfStandardFontWidths, BoundsAndKerning) {
  // Every lookup below overwrites this one pair, so each must be compared before the next call.
  std::int32_t a = 0, b = 0;
  // Courier has bounds although the width lookup above finds nothing for it.
  ASSERT_TRUE(PdfStandardFontWidths::TryGetHorizontalBounds1000(F::Courier, u'A', a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(3, 597));
  ASSERT_TRUE(PdfStandardFontWidths::TryGetVerticalBounds1000(F::Courier, u'A', a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 562));
  ASSERT_TRUE(PdfStandardFontWidths::TryGetHorizontalBounds1000(F::Helvetica, u'A', a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(14, 654));
  ASSERT_TRUE(PdfStandardFontWidths::TryGetHorizontalBounds1000(F::TimesItalic, u'A', a, b));
  // A negative left bound means that the italic A reaches 51 units to the left of its origin.
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(-51, 564));
  ASSERT_TRUE(PdfStandardFontWidths::TryGetVerticalBounds1000(F::HelveticaOblique, u'g', a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(-220, 538));
  // A space is known but has no ink, so the lookup succeeds with 0 and 0 rather than failing.
  EXPECT_TRUE(PdfStandardFontWidths::TryGetHorizontalBounds1000(F::Helvetica, u' ', a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 0));

  EXPECT_EQ(PdfStandardFontWidths::GetKerning1000(F::Helvetica, u'A', u'V'), -70);
  // The oblique face kerns like the upright one, while bold has its own value of -80.
  EXPECT_EQ(PdfStandardFontWidths::GetKerning1000(F::HelveticaOblique, u'A', u'V'), -70);
  EXPECT_EQ(PdfStandardFontWidths::GetKerning1000(F::HelveticaBold, u'A', u'V'), -80);
  EXPECT_EQ(PdfStandardFontWidths::GetKerning1000(F::TimesRoman, u'A', u'V'), -135);
  EXPECT_EQ(PdfStandardFontWidths::GetKerning1000(F::Helvetica, u'T', u'o'), -120);
  EXPECT_EQ(PdfStandardFontWidths::GetKerning1000(F::TimesRoman, u'f', u'f'), -25);
  EXPECT_EQ(PdfStandardFontWidths::GetKerning1000(F::Courier, u'A', u'V'), 0);
}

TEST(PdfStandardFontMapper, FamilyNamesToFaces) {
  struct Case {
    std::u16string list;
    bool bold, italic, mapped;
    F face;
  };
  // Unknown names are skipped: "Wingdings; 'Courier New'" ends at Courier, which also shows the
  // semicolon as a separator and the quotes being dropped. When nothing matches, the result is
  // false and the face is still set to Helvetica. The blank list does this even with bold
  // requested, so the fallback ignores the style.
  for (const Case& c : {Case{u"Times New Roman", true, false, true, F::TimesBold},
                        Case{u"Calibri", false, false, true, F::Helvetica},
                        Case{u"Consolas", true, true, true, F::CourierBoldOblique},
                        Case{u"Wingdings", false, false, false, F::Helvetica},
                        Case{u"Comic Sans MS, Verdana", false, true, true, F::HelveticaOblique},
                        Case{u"Wingdings; 'Courier New'", false, false, true, F::Courier},
                        Case{u"   ", true, false, false, F::Helvetica}}) {
    // No case expects CourierBold, so a face left unwritten would fail the comparison.
    F face = F::CourierBold;
    EXPECT_EQ(PdfStandardFontMapper::TryMapFontFamily(c.list, c.bold, c.italic, face), c.mapped);
    EXPECT_EQ(face, c.face);
  }
  // Case, spaces, hyphens and quotes are all removed, so the three spellings give one key.
  for (const std::u16string name : {u"Times New Roman", u"times-new-roman", u"'TIMES NEW ROMAN'"})
    EXPECT_EQ(PdfStandardFontMapper::NormalizeSingleFontFamily(name), u"timesnewroman");
  EXPECT_EQ(PdfStandardFontMapper::NormalizeSingleFontFamily(u"Segoe UI"), u"segoeui");
  // Equivalence is narrower than mapping: Arial does not count as the Helvetica family, while the
  // generic Sans-Serif does, in any style.
  EXPECT_FALSE(PdfStandardFontMapper::IsStandardPdfFamilyEquivalent(u"Arial", F::Helvetica));
  EXPECT_TRUE(PdfStandardFontMapper::IsStandardPdfFamilyEquivalent(u"Sans-Serif", F::HelveticaBold));
  EXPECT_FALSE(PdfStandardFontMapper::IsStandardPdfFamilyEquivalent(u"Times", F::Courier));
  // The flags replace the style of the given face instead of adding to it, so two false values
  // lead from bold oblique back to the plain face.
  EXPECT_EQ(PdfStandardFontMapper::GetStyledFont(F::HelveticaBoldOblique, false, false), F::Helvetica);
  EXPECT_THROW(PdfStandardFontMapper::GetFontFamily(static_cast<F>(12)),
               marlune::core::ArgumentOutOfRangeError);
}

TEST(PdfStandardFontEstimates, ResourceNamesAndWidths) {
  // Names depend on the document's base font, given second. With Times Roman as the base, its own
  // family takes F1 to F3 here, and Helvetica moves to F11.
  EXPECT_EQ(PdfWriter::GetStandardFontResourceName(F::TimesBold, F::TimesRoman), "F2");
  EXPECT_EQ(PdfWriter::GetStandardFontResourceName(F::Helvetica, F::TimesRoman), "F11");
  EXPECT_EQ(PdfWriter::GetFontResourceName(F::TimesItalic, F::TimesRoman, nullptr), "F3");
  const marlune::core::fonts::PdfNamedFontFace named("DEJAVU SANS", "DejaVu Sans", true, false);
  // A named face takes precedence: its own resource name is used and the standard face is ignored.
  EXPECT_EQ(PdfWriter::GetFontResourceName(F::TimesItalic, F::TimesRoman, &named), named.ResourceName());
  EXPECT_EQ(PdfWriter::GetIndependentStandardFontResourceName(F::CourierBold), "F20");
  EXPECT_EQ(PdfWriter::GetIndependentStandardFontResourceName(F::HelveticaOblique), "F13");
  // The leading slash is optional. This is the reverse of the naming above, and a name it does not
  // know, such as X, gives the base font.
  EXPECT_EQ(PdfWriter::ResolveFontFromResourceName("/F3", F::TimesRoman), F::TimesItalic);
  EXPECT_EQ(PdfWriter::ResolveFontFromResourceName("F1", F::TimesRoman), F::TimesRoman);
  EXPECT_EQ(PdfWriter::ResolveFontFromResourceName("F22", F::TimesRoman), F::CourierBoldOblique);
  EXPECT_EQ(PdfWriter::ResolveFontFromResourceName("X", F::TimesRoman), F::TimesRoman);

  // A width in em is the table value divided by 1000.
  EXPECT_DOUBLE_EQ(PdfWriter::StandardGlyphWidthEmFor(F::Helvetica, u'A'), 0.667);
  // A character without a table width gets an estimate by family: 0.6 for Courier, 0.55 for
  // Helvetica and 0.5 for Times.
  EXPECT_DOUBLE_EQ(PdfWriter::StandardGlyphWidthEmFor(F::CourierBold, u'\u4E2D'), 0.6);
  EXPECT_DOUBLE_EQ(PdfWriter::StandardGlyphWidthEmFor(F::Helvetica, u'\u4E2D'), 0.55);
  EXPECT_DOUBLE_EQ(PdfWriter::StandardGlyphWidthEmFor(F::TimesRoman, u'\u4E2D'), 0.5);
  EXPECT_DOUBLE_EQ(PdfWriter::StandardGlyphWidthEmFor(F::Helvetica, u'\u0100'), 0.667);  // Ā takes A's width
  // WinAnsi text in Helvetica measures with the AFM widths exactly.
  EXPECT_DOUBLE_EQ(PdfWriter::EstimateSimpleTextWidth(u"Fatura \u20AC", F::Helvetica, 10),
                   (611 + 556 + 278 + 556 + 333 + 556 + 278 + 556) * 10 / 1000.0);
  // Adds the kerning of each neighbouring pair: AV is -70, VT is 0 and To is -120, together -190.
  EXPECT_DOUBLE_EQ(PdfWriter::StandardKerning1000(u"AVTo", F::Helvetica), -70 + 0 - 120);
  EXPECT_DOUBLE_EQ(PdfWriter::GetAscender(F::TimesBold, 10), 7.2);
  // The descender is a positive distance below the baseline, not a negative coordinate.
  EXPECT_DOUBLE_EQ(PdfWriter::GetDescender(F::Courier, 10), 2.3);
  // A lone carriage return counts as a line break.
  EXPECT_TRUE(PdfWriter::ContainsLineBreak(u"a\rb"));
  EXPECT_EQ(PdfWriter::ChooseBoldItalic(F::Courier), F::CourierBoldOblique);
  // One value on each side of the valid range, so both ends of the check are covered.
  for (const F outside : {static_cast<F>(-1), static_cast<F>(12)}) {
    EXPECT_THROW(PdfWriter::ChooseNormal(outside), marlune::core::ArgumentOutOfRangeError);
    EXPECT_THROW(PdfWriter::ChooseBold(outside), marlune::core::ArgumentOutOfRangeError);
    EXPECT_THROW(PdfWriter::ChooseItalic(outside), marlune::core::ArgumentOutOfRangeError);
    EXPECT_THROW(PdfWriter::ChooseBoldItalic(outside), marlune::core::ArgumentOutOfRangeError);
  }
}

TEST(OfficeFontFamilyParser, ListsQuotesAndEscapes) {
  using marlune::core::fonts::OfficeFontFamilyParser;
  using Names = std::vector<std::u16string>;
  EXPECT_EQ(OfficeFontFamilyParser::Parse(u"Arial, \"Times New Roman\", 'Segoe UI'", 32, 256, false, false),
            (Names{u"Arial", u"Times New Roman", u"Segoe UI"}));
  // Duplicates are found without regard to case, and the first spelling is the one kept.
  EXPECT_EQ(OfficeFontFamilyParser::Parse(u"Arial, ARIAL, arial", 32, 256, false, false), (Names{u"Arial"}));
  // Hexadecimal 41 is the letter A. The space ends the escape and is consumed, so the name is
  // Arial and not "A rial".
  EXPECT_EQ(OfficeFontFamilyParser::Parse(u"\\41 rial", 32, 256, false, false), (Names{u"Arial"}));
  // Quotes inside quotes are removed as well.
  EXPECT_EQ(OfficeFontFamilyParser::Parse(u"\"'Inner'\"", 32, 256, false, false), (Names{u"Inner"}));
  // A comma that is quoted or escaped belongs to the name and does not split the list.
  EXPECT_EQ(OfficeFontFamilyParser::Parse(u"\"a,b\", c\\,d", 32, 256, false, false), (Names{u"a,b", u"c,d"}));
  // The first flag decides whether a semicolon separates names; with false it stays part of the
  // name.
  EXPECT_EQ(OfficeFontFamilyParser::Parse(u"a;b", 32, 256, true, false), (Names{u"a", u"b"}));
  EXPECT_EQ(OfficeFontFamilyParser::Parse(u"a;b", 32, 256, false, false), (Names{u"a;b"}));
  // A name that is too long is cut to 256 characters, not refused.
  EXPECT_EQ(OfficeFontFamilyParser::Parse(std::u16string(300, u'x'), 32, 256, false, false)[0].size(), 256u);
  std::u16string many;
  // Each name gets a different character, as equal names would be merged and the limit of 32 would
  // never be reached.
  for (char16_t i = 0; i < 40; ++i)
    many += u"n" + std::u16string(1, static_cast<char16_t>(0x4E00 + i)) + u",";
  EXPECT_EQ(OfficeFontFamilyParser::Parse(many, 32, 256, false, false).size(), 32u);
  // With the last flag set, one empty entry makes the whole result empty, and Arial is lost with
  // it.
  EXPECT_TRUE(OfficeFontFamilyParser::Parse(u", Arial", 32, 256, false, true).empty());
}

}  // namespace
