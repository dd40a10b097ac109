/*
 * Resolves the character style named by a run into one record of formatting and checks the result.
 * A style's based-on chain is folded from the root to the named style, so later styles override
 * what they state and inherit the rest. Theme colours and fonts are looked up in the document's
 * theme part, and finished records are kept in a cache belonging to the document. The last test
 * checks the merging of complex-script size and direction by itself.
 */
#include <gtest/gtest.h>

#include "../StyleSheetFixture.h"
#include "../XmlFragment.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::convert {
namespace {

using testing::CharacterStyle;
using testing::LoadWithStyles;
using testing::XmlFragment;

// The tests below rely on two entries: accent1 is 4472C4 and the major Latin font is Calibri
// Light. Changing either one breaks the Themed or ThemeFont check.
const std::string kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"T\"><a:themeElements>"
    "<a:clrScheme name=\"C\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr "
    "val=\"FFFFFF\"/></a:lt1>"
    "<a:dk2><a:srgbClr val=\"44546A\"/></a:dk2><a:lt2><a:srgbClr val=\"E7E6E6\"/></a:lt2>"
    "<a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1><a:accent2><a:srgbClr val=\"ED7D31\"/></a:accent2>"
    "<a:accent3><a:srgbClr val=\"A5A5A5\"/></a:accent3><a:accent4><a:srgbClr val=\"FFC000\"/></a:accent4>"
    "<a:accent5><a:srgbClr val=\"5B9BD5\"/></a:accent5><a:accent6><a:srgbClr val=\"70AD47\"/></a:accent6>"
    "<a:hlink><a:srgbClr val=\"0563C1\"/></a:hlink><a:folHlink><a:srgbClr val=\"954F72\"/></a:folHlink>"
    "</a:clrScheme><a:fontScheme name=\"F\"><a:majorFont><a:latin typeface=\"Calibri Light\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>";

std::unique_ptr<word::WordDocument> LoadStyles(const std::string& styles) {
  // Styles and theme are attached as separate parts. The body needs just one empty paragraph,
  // because the tests pass the run properties in from a fragment.
  return word::fixture::LoadBody(
      "<w:p/>", {{"word/styles.xml", "<w:styles " + testing::kStylesNamespaces + ">" + styles + "</w:styles>",
                  "styles", "rIdStyles"},
                 {"word/theme/theme1.xml", kTheme, "theme", "rIdTheme"}});
}

NativeCharacterStyleDefaults Resolve(word::WordDocument& document, const std::string& styleId) {
  // The fragment holds nothing but the style reference, so all formatting in the result comes from
  // the style chain or the theme.
  XmlFragment properties("<w:rPr><w:rStyle w:val=\"" + styleId + "\"/></w:rPr>");
  return GetNativeCharacterStyleDefaults(document, properties.Root());
}

TEST(NativeCharacterStyleDefaults, FoldsTheChainRootFirst) {
  // Derived restates much of Base with an off, a zero or a malformed value, which separates
  // settings that override from settings that are ignored.
  auto document = LoadStyles(
      CharacterStyle("Base", "",
                     "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:b/><w:sz w:val=\"23\"/>"
                     "<w:u w:val=\"double\"/><w:strike/><w:color w:val=\"FF0000\"/><w:caps/>"
                     "<w:spacing w:val=\"40\"/><w:szCs w:val=\"21\"/><w:rtl/></w:rPr>") +
      CharacterStyle("Derived", "Base",
                     "<w:rPr><w:rFonts w:hAnsi=\"Verdana\"/><w:i/><w:b w:val=\"0\"/><w:sz w:val=\"0\"/>"
                     "<w:u w:val=\"none\"/><w:strike w:val=\"false\"/><w:color w:val=\"auto\"/>"
                     "<w:vertAlign w:val=\"superscript\"/><w:highlight w:val=\"yellow\"/><w:smallCaps/>"
                     "<w:vanish/><w:cs w:val=\"0\"/><w:szCs w:val=\"abc\"/></w:rPr>") +
      CharacterStyle("Themed", "", "<w:rPr><w:color w:val=\"000000\" w:themeColor=\"accent1\"/></w:rPr>") +
      CharacterStyle("ThemeFont", "",
                     "<w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\" w:ascii=\"Arial\"/></w:rPr>"));

  const NativeCharacterStyleDefaults base = Resolve(*document, "Base");
  EXPECT_EQ(base.Bold, true);
  // Sizes are in half-points: 23 / 2 = 11.5, and below it w:szCs 21 / 2 = 10.5.
  EXPECT_EQ(base.FontSize, 11.5);
  EXPECT_EQ(base.FontFamily, "Arial");
  EXPECT_EQ(base.UnderlineStyle, pdf::PdfUnderlineStyle::Double);
  EXPECT_EQ(base.StrikeStyle, pdf::PdfStrikeStyle::Single);
  EXPECT_EQ(base.ColorHex, "FF0000");
  EXPECT_EQ(base.ComplexScript, (NativeComplexScriptDefaults{10.5, true}));
  // Spacing is in twentieths of a point, so 40 / 20 = 2.
  EXPECT_EQ(base.TextSpacing.CharacterSpacing, 2.0);

  const NativeCharacterStyleDefaults derived = Resolve(*document, "Derived");
  EXPECT_EQ(derived.Bold, false);     // an explicit off over a bold base
  EXPECT_EQ(derived.Italic, true);    // and its own italic
  EXPECT_EQ(derived.FontSize, 11.5);  // w:sz 0 keeps the inherited size
  // Font slots merge one by one: Derived replaces the hAnsi font and keeps the ascii font of Base.
  // The single family name then follows the ascii slot.
  EXPECT_EQ(derived.FontFamilies, (NativeLatinFontFamilies{"Arial", "Verdana"}));
  EXPECT_EQ(derived.FontFamily, "Arial");
  // "none" here and "false" for the strike are real values, so they cover the double underline and
  // the strike of Base.
  EXPECT_EQ(derived.UnderlineStyle, pdf::PdfUnderlineStyle::None);
  EXPECT_EQ(derived.StrikeStyle, pdf::PdfStrikeStyle::None);
  EXPECT_EQ(derived.ColorHex, "auto");  // stops colour inheritance further on
  EXPECT_EQ(derived.Baseline, "superscript");
  EXPECT_EQ(derived.Highlight, "yellow");
  // All caps comes from Base and small caps from Derived; setting one does not clear the other.
  EXPECT_EQ(derived.AllCaps, true);
  EXPECT_EQ(derived.SmallCaps, true);
  EXPECT_EQ(derived.Hidden, true);
  // w:cs is read before w:rtl and has a value; "abc" keeps the inherited size.
  EXPECT_EQ(derived.ComplexScript, (NativeComplexScriptDefaults{10.5, false}));

  // The theme reference wins over the literal 000000 beside it, and in the next check asciiTheme
  // wins over the ascii name Arial.
  EXPECT_EQ(Resolve(*document, "Themed").ColorHex, "4472C4");
  EXPECT_EQ(Resolve(*document, "ThemeFont").FontFamily, "Calibri Light");
}

TEST(NativeCharacterStyleDefaults, RunsWithoutAUsableStyleGetTheEmptyRecord) {
  auto document = LoadStyles(CharacterStyle("Loop1", "Loop2", "<w:rPr><w:b/></w:rPr>") +
                             CharacterStyle("Loop2", "Loop1", "<w:rPr><w:i/></w:rPr>"));
  // An unknown style id gives an empty record and does not throw.
  EXPECT_EQ(Resolve(*document, "Undefined"), NativeCharacterStyleDefaults{});
  // The run's own bold is not picked up, because the record describes the referenced style and not
  // direct formatting.
  XmlFragment noStyle("<w:rPr><w:b/></w:rPr>");
  EXPECT_EQ(GetNativeCharacterStyleDefaults(*document, noStyle.Root()), NativeCharacterStyleDefaults{});
  EXPECT_EQ(GetNativeCharacterStyleDefaults(*document, pugi::xml_node()), NativeCharacterStyleDefaults{});
  // This has to come before Loop1 is resolved, which adds an entry. It shows that the three
  // lookups above left nothing in the cache.
  EXPECT_TRUE(GetNativeStyleLookupCache(document.get())->CharacterStyleDefaults.empty());

  // A cycle visits each style once: Loop1 based on Loop2 gives bold and italic.
  const NativeCharacterStyleDefaults loop = Resolve(*document, "Loop1");
  EXPECT_EQ(loop.Bold, true);
  EXPECT_EQ(loop.Italic, true);
  // The finished record is stored under the id of the style that was asked for.
  EXPECT_TRUE(GetNativeStyleLookupCache(document.get())->CharacterStyleDefaults.contains("Loop1"));
}

TEST(NativeCharacterStyleDefaults, CharacterWidthOutOfRangeFailsTheFold) {
  // A width of 700 is above the limit of 600 percent. The exception passes out of the style lookup
  // and the value is not skipped like other malformed ones.
  auto document = LoadStyles(CharacterStyle("Wide", "", "<w:rPr><w:w w:val=\"700\"/></w:rPr>"));
  EXPECT_THROW(Resolve(*document, "Wide"), core::InvalidOperationError);
}

TEST(NativeComplexScriptDefaults, MergeReadsSizeThenCsElseRtl) {
  struct Case {
    const char* children;
    NativeComplexScriptDefaults merged;  // over {9, false}
  };
  // Malformed, zero and negative sizes keep the 9 points below. A valid w:cs settles the switch
  // even when it is off, while "yes" is no switch value, so the following w:rtl decides.
  const Case cases[] = {
      {"<w:szCs w:val=\"21\"/>", {10.5, false}},
      {"<w:szCs w:val=\"abc\"/>", {9.0, false}},
      {"<w:szCs w:val=\"0\"/>", {9.0, false}},
      {"<w:szCs w:val=\"-4\"/>", {9.0, false}},
      {"<w:rtl/>", {9.0, true}},
      {"<w:cs w:val=\"0\"/><w:rtl/>", {9.0, false}},
      {"<w:cs w:val=\"yes\"/><w:rtl/>", {9.0, true}},
  };
  const NativeComplexScriptDefaults base{9.0, false};
  for (const Case& c : cases) {
    XmlFragment properties(std::string("<w:rPr>") + c.children + "</w:rPr>");
    EXPECT_EQ(base.Merge(properties.Root()), c.merged) << c.children;
  }
  EXPECT_EQ(base.Merge(pugi::xml_node()), base);
  // When two records are merged, the empty size leaves 9 in place and the stated true replaces
  // false.
  EXPECT_EQ(base.Merge(NativeComplexScriptDefaults{std::nullopt, true}),
            (NativeComplexScriptDefaults{9.0, true}));
}

}  // namespace
}  // namespace marlune::convert
