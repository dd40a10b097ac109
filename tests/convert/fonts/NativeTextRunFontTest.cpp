/*
 * Checks how a text run's font and family name are looked up, where a run's properties are read
 * from, and which default colour a paragraph gives its text. OneRun loads a document holding a
 * single run and asks both resolvers about it with the same paragraph style defaults, so a
 * difference between two answers comes from the run, its style or the font map. The tests on
 * hyperlinks and colour build word::WordParagraph objects themselves, because there it matters
 * which node the object stands for.
 */
#include <gtest/gtest.h>

#include "../StyleSheetFixture.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using pdf::PdfStandardFont;
using testing::LoadWithStyles;
using testing::ParagraphStyle;

// The first run of the first paragraph, with the given run properties.
struct OneRun {
  // The fragments are pasted in unescaped, so they must be well-formed XML with the w prefix. A
  // style named by paragraphProperties has to be defined in styles.
  explicit OneRun(const std::string& runProperties, const std::string& styles = "",
                  const std::string& paragraphProperties = "")
      : document(LoadWithStyles(styles, "<w:p><w:pPr>" + paragraphProperties + "</w:pPr><w:r><w:rPr>" +
                                            runProperties + "</w:rPr><w:t>x</w:t></w:r></w:p>")),
        paragraphNode(document->BodyRoot().child("w:p")),
        run(word::WordParagraph::ForRun(*document, paragraphNode, paragraphNode.child("w:r"))) {}

  std::optional<PdfStandardFont> Font(const NativeFontMap* fontMap) const {
    return ResolveNativeTextRunFont(run, fontMap, {}, GetNativeParagraphStyleDefaults(run), {});
  }
  std::optional<std::string> Family(const NativeFontMap* fontMap) const {
    return ResolveNativeTextRunFontFamily(run, fontMap, {}, GetNativeParagraphStyleDefaults(run), {});
  }

  // Members are initialised in declaration order, so document must stay first: paragraphNode is
  // read from it, and run from both. The node is a handle into the document's tree and is valid
  // only while the document lives.
  std::unique_ptr<word::WordDocument> document;
  pugi::xml_node paragraphNode;
  word::WordParagraph run;
};

TEST(NativeTextRunFont, MappedFontsWithAndWithoutAFontMap) {
  NativeFontMap fontMap;
  // The name is registered with a bold face, yet the lookups below return TimesRoman: the mapping
  // answers with the family's regular face.
  fontMap.Register("House Serif", PdfStandardFont::TimesBold);
  EXPECT_EQ(TryResolveNativeMappedFont("House Serif", &fontMap), PdfStandardFont::TimesRoman);
  // Outer spaces, letter case and a hyphen in place of a space make no difference to the lookup.
  EXPECT_EQ(TryResolveNativeMappedFont(" house-serif ", &fontMap), PdfStandardFont::TimesRoman);
  EXPECT_EQ(TryResolveNativeMappedFont("House Serif", nullptr), std::nullopt);
  // Names the standard-font mapper knows map without any registration.
  EXPECT_EQ(TryResolveNativeMappedFont("Times New Roman", nullptr), PdfStandardFont::TimesRoman);
  EXPECT_EQ(TryResolveNativeMappedFont("Courier New", &fontMap), PdfStandardFont::Courier);
  EXPECT_EQ(TryResolveNativeMappedFont("  ", &fontMap), std::nullopt);
  // A name is one family, never a list.
  EXPECT_EQ(TryResolveNativeMappedFont("Nosuch, Arial", nullptr), std::nullopt);
}

TEST(NativeTextRunFont, RunFamiliesComeBeforeStyleFamilies) {
  NativeFontMap fontMap;
  // RegisterNamed ties a name to another family name instead of a standard font, so it shows up in
  // Family, which returns the target wrapped in double quotes.
  fontMap.RegisterNamed("Noto Sans CJK", "Noto Sans CJK JP");
  fontMap.RegisterNamed("Carlito Body", "Carlito");

  const OneRun named("<w:rFonts w:ascii=\"Carlito Body\"/>");
  EXPECT_EQ(named.Family(&fontMap), "\"Carlito\"");
  EXPECT_EQ(named.Family(nullptr), std::nullopt);  // no font map, no family

  // The ascii name is looked at before hAnsi. Courier New is a standard font, so Family gives
  // nothing even though the hAnsi name is registered.
  const OneRun standard("<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Carlito Body\"/>");
  EXPECT_EQ(standard.Family(&fontMap), std::nullopt);  // a standard font ends the search
  EXPECT_EQ(standard.Font(&fontMap), PdfStandardFont::Courier);

  // The run's own East Asian family beats the style's ASCII family.
  const OneRun eastAsian("<w:rFonts w:eastAsia=\"Noto Sans CJK\"/>",
                         ParagraphStyle("S", "", "<w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr>"),
                         "<w:pStyle w:val=\"S\"/>");
  // Family and Font part ways on the same run: Family stops at the registered East Asian name,
  // while Font passes over it, since it maps to no standard font, and goes on to the style.
  EXPECT_EQ(eastAsian.Family(&fontMap), "\"Noto Sans CJK JP\"");
  EXPECT_EQ(eastAsian.Font(&fontMap), PdfStandardFont::Helvetica);  // Arial through the style
  const OneRun styleOnly("", ParagraphStyle("S", "", "<w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr>"),
                         "<w:pStyle w:val=\"S\"/>");
  EXPECT_EQ(styleOnly.Family(&fontMap), std::nullopt);
  EXPECT_EQ(styleOnly.Font(nullptr), PdfStandardFont::Helvetica);
  EXPECT_EQ(OneRun("<w:rFonts w:ascii=\"Unknown Face\"/>").Font(nullptr), std::nullopt);
}

TEST(NativeTextRunFont, StyleLayerCandidates) {
  NativeCharacterStyleDefaults character;
  character.FontFamily = "CharOnly";
  NativeParagraphStyleDefaults paragraph;
  // FontFamily is passed over here because FontFamilies has entries; the character layer has no
  // such entries, so its FontFamily is the one listed.
  paragraph.FontFamily = "Ignored";
  // An empty slot is skipped and does not end the layer, so ParaHigh still follows CharOnly.
  paragraph.FontFamilies = {std::nullopt, "ParaHigh"};
  NativeDocumentDefaults defaults;
  defaults.FontFamilies = {"DocAscii", "DocHigh"};
  EXPECT_EQ(EnumerateNativeStyleFontFamilies(true, character, paragraph, defaults),
            (std::vector<std::string>{"CharOnly", "ParaHigh", "DocAscii", "DocHigh"}));
  // With false as first argument the document defaults drop out and the other layers keep their
  // order.
  EXPECT_EQ(EnumerateNativeStyleFontFamilies(false, character, paragraph, defaults),
            (std::vector<std::string>{"CharOnly", "ParaHigh"}));
}

TEST(NativeTextRunFont, RunPropertiesInsideHyperlinks) {
  auto document = word::fixture::LoadBody(
      "<w:p><w:hyperlink w:anchor=\"x\"><w:r><w:rPr><w:b/></w:rPr><w:t>link</w:t></w:r></w:hyperlink>"
      "<w:r><w:t>plain</w:t></w:r></w:p>");
  const pugi::xml_node p = document->BodyRoot().child("w:p");
  const pugi::xml_node linkRun = p.child("w:hyperlink").child("w:r");
  word::WordParagraph inLink = word::WordParagraph::ForRun(*document, p, linkRun);
  // The run is a child of w:hyperlink, not of the paragraph, so the object is given its hyperlink
  // before its properties are asked for.
  inLink.SetHyperlink(p.child("w:hyperlink"));
  EXPECT_EQ(GetNativeRunProperties(inLink), linkRun.child("w:rPr"));
  // A run without w:rPr and a paragraph object without a run both give an empty node, which tests
  // as false.
  EXPECT_FALSE(GetNativeRunProperties(word::WordParagraph::ForRun(*document, p, p.child("w:r"))));
  EXPECT_FALSE(GetNativeRunProperties(word::WordParagraph(*document, p)));
}

TEST(NativeTextRunFont, ParagraphDefaultColor) {
  const std::string styles = ParagraphStyle("Red", "", "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr>") +
                             ParagraphStyle("Auto", "", "<w:rPr><w:color w:val=\"auto\"/></w:rPr>");
  struct Case {
    const char* properties;
    // No value means that the paragraph sets no colour; a style colour of auto counts as that too.
    std::optional<core::OfficeColor> color;
  };
  const Case cases[] = {
      {"<w:pStyle w:val=\"Red\"/>", core::OfficeColor(255, 0, 0)},
      // The mark's own colour paints the mark, not the paragraph's text.
      {"<w:pStyle w:val=\"Red\"/><w:rPr><w:color w:val=\"0000FF\"/></w:rPr>", core::OfficeColor(255, 0, 0)},
      {"<w:rPr><w:color w:val=\"0000FF\"/></w:rPr>", std::nullopt},
      {"<w:pStyle w:val=\"Red\"/><w:rPr><w:color w:val=\"auto\"/></w:rPr>", core::OfficeColor(255, 0, 0)},
      {"<w:pStyle w:val=\"Auto\"/>", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const OneRun one("", styles, c.properties);
    // The object is built from the paragraph node and not taken from one.run, so the question is
    // put to the paragraph as a whole.
    EXPECT_EQ(ResolveNativeParagraphDefaultColor(word::WordParagraph(*one.document, one.paragraphNode)),
              c.color)
        << c.properties;
  }
}

}  // namespace
}  // namespace marlune::convert
