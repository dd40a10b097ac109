/*
 * Checks how paragraph facades read and write w:pPr and w:rPr: indentation, spacing, styles,
 * alignment, fonts, on/off overrides and tab stops. Each test parses body XML through Load, which
 * projects the paragraphs into one flat list of facades, then reads values from a facade or
 * changes it and compares the resulting XML text. Lengths are held as OfficeLength in EMU while
 * the XML has twips, so the expected numbers differ by a factor of 635.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordTabChar.h"
#include "word/paragraphs/values/WordTabStop.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace word_paragraph_properties_test {
namespace {

namespace ox = core::ooxml;
using core::OfficeLength;

// The facades hold nodes of the document's tree, so both travel together. The document is declared
// first and is therefore destroyed last.
struct Loaded {
  std::unique_ptr<WordDocument> document;
  std::vector<WordParagraph> facades;
};

Loaded Load(const std::string& paragraph) {
  Loaded loaded;
  loaded.document = fixture::LoadBody(paragraph);
  // Indexes into facades count facades, not paragraphs: a paragraph with two runs fills two places
  // and shifts those after it.
  for (pugi::xml_node p : ox::ElementChildren(loaded.document->BodyRoot(), ox::names::w::p)) {
    WordSection::AppendParagraphToWordParagraphs(*loaded.document, p, loaded.facades);
  }
  return loaded;
}

TEST(WordParagraphPropertiesTest, LengthsReadOnlyPlainTwips) {
  // One twip is 635 EMU, so 720 gives 457200 and -360 gives -228600. Blanks around the number are
  // accepted. A fraction, an empty value or a number too large for 32 bits reads as absent, and
  // w:start does not stand in for w:left.
  struct Case {
    std::string ind;
    std::optional<OfficeLength> before;
  } cases[] = {
      {"w:left=\"720\"", OfficeLength(457200)},   {"w:left=\"-360\"", OfficeLength(-228600)},
      {"w:left=\" 720 \"", OfficeLength(457200)}, {"w:left=\"720.5\"", std::nullopt},
      {"w:start=\"720\"", std::nullopt},          {"w:left=\"\"", std::nullopt},
      {"w:left=\"99999999999\"", std::nullopt},
  };
  for (const Case& c : cases) {
    Loaded loaded = Load("<w:p><w:pPr><w:ind " + c.ind + "/></w:pPr></w:p>");
    EXPECT_EQ(loaded.facades.at(0).IndentationBefore(), c.before) << c.ind;
  }
  Loaded spacing = Load(
      "<w:p><w:pPr><w:spacing w:after=\"0\" w:before=\"240\"/><w:ind w:right=\"20\" w:firstLine=\"40\" "
      "w:hanging=\"60\"/></w:pPr></w:p>");
  // Zero is a value here and not the same as a missing attribute. firstLine and hanging are both
  // present and each is read by itself, 40 twips as 25400 and 60 as 38100; neither hides the
  // other.
  const WordParagraph& facade = spacing.facades.at(0);
  EXPECT_EQ(facade.LineSpacingAfter(), OfficeLength(0));
  EXPECT_EQ(facade.LineSpacingBefore(), OfficeLength(152400));
  EXPECT_EQ(facade.IndentationAfter(), OfficeLength(12700));
  EXPECT_EQ(facade.IndentationFirstLine(), OfficeLength(25400));
  EXPECT_EQ(facade.IndentationHanging(), OfficeLength(38100));
}

TEST(WordParagraphPropertiesTest, StylesAlignmentAndRunProperties) {
  Loaded loaded = Load(
      "<w:p><w:pPr><w:pStyle w:val=\"heading1\"/><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:rStyle "
      "w:val=\"Strong\"/><w:sz w:val=\"21\"/><w:rFonts w:eastAsia=\"MS Mincho\" "
      "w:cs=\"Arial\"/></w:rPr><w:t>a</w:t>"
      "</w:r></w:p><w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:hyperlink><w:r><w:rPr><w:sz "
      "w:val=\"30\"/>"
      "</w:rPr><w:t>h</w:t></w:r></w:hyperlink></w:p><w:p><w:r><w:t>x</w:t></w:r></w:p>");
  const WordParagraph& first = loaded.facades.at(0);
  EXPECT_EQ(first.StyleId(), "heading1");
  // The style lookup depends on case: "heading1" gives 11 while "Heading1" in the second paragraph
  // gives 1. StyleId returns the text as it was written.
  EXPECT_EQ(first.Style(), 11);
  EXPECT_EQ(first.ParagraphAlignment(), WordParagraphAlignment::Center);
  // w:sz counts half points, so 21 reads as 10.5 and the link's 30 as 15.
  EXPECT_EQ(first.NativeFontSizePoints(), 10.5);
  EXPECT_EQ(first.FontFamilyEastAsia(), "MS Mincho");
  EXPECT_EQ(first.FontFamilyComplexScript(), "Arial");
  EXPECT_EQ(first.CharacterStyleId(), "Strong");
  const WordParagraph& link = loaded.facades.at(1);
  EXPECT_EQ(link.Style(), 1);
  EXPECT_EQ(link.NativeFontSizePoints(), 15.0);  // the hyperlink's first run
  const WordParagraph& plain = loaded.facades.at(2);
  EXPECT_FALSE(plain.StyleId());
  EXPECT_FALSE(plain.Style());
  EXPECT_FALSE(plain.ParagraphAlignment());
  EXPECT_FALSE(plain.NativeFontSizePoints());
}

TEST(WordParagraphPropertiesTest, SpacingSetterAndOverridesKeepSchemaOrder) {
  Loaded loaded = Load(
      "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:pPr><w:pStyle w:val=\"A\"/><w:keepNext/>"
      "<w:jc w:val=\"left\"/></w:pPr></w:p>");
  WordParagraph& bare = loaded.facades.at(0);
  // The paragraph has no w:pPr yet, so the setter has to create it, and a length of zero is
  // written out instead of dropping the attribute.
  bare.SetLineSpacingAfter(OfficeLength(0));
  EXPECT_EQ(ox::OuterXml(ox::FirstChild(bare.Paragraph(), ox::names::w::pPr)),
            "<w:pPr><w:spacing w:after=\"0\"/></w:pPr>");
  // Divided by 635 this is still about 1.45e16 twips, so the setter throws instead of storing a
  // wrapped number.
  EXPECT_THROW(bare.SetLineSpacingBefore(OfficeLength(INT64_MAX)), core::OverflowError);

  WordParagraph& styled = loaded.facades.at(1);
  // Writing false keeps an explicit element with w:val="false", which can switch off what a style
  // turns on. The existing keepNext is changed in place, and the new elements land between it and
  // w:jc, where the schema wants them.
  styled.WriteFormattingOverride(ox::names::w::keepNext, false);
  styled.WriteFormattingOverride(ox::names::w::pageBreakBefore, false);
  styled.SetLineSpacingBefore(OfficeLength(12700));
  EXPECT_EQ(ox::OuterXml(ox::FirstChild(styled.Paragraph(), ox::names::w::pPr)),
            "<w:pPr><w:pStyle w:val=\"A\"/><w:keepNext w:val=\"false\"/><w:pageBreakBefore w:val=\"false\"/>"
            "<w:spacing w:before=\"20\"/><w:jc w:val=\"left\"/></w:pPr>");
  // An empty value removes the element, so the style decides again. pageBreakBefore is still
  // present at this point, but its false value means there is no page break.
  styled.WriteFormattingOverride(ox::names::w::keepNext, std::nullopt);
  EXPECT_FALSE(ox::FirstChild(ox::FirstChild(styled.Paragraph(), ox::names::w::pPr), ox::names::w::keepNext));
  EXPECT_FALSE(WordParagraph::HasPageBreakBefore(styled.Paragraph()));
}

TEST(WordParagraphPropertiesTest, TabStopsAndParagraphEquality) {
  const std::string tabs =
      "<w:pPr><w:tabs><w:tab w:pos=\"720\"/><w:tab w:val=\"center\" w:leader=\"dot\" "
      "w:pos=\"1440\"/></w:tabs>"
      "</w:pPr>";
  Loaded loaded = Load("<w:p>" + tabs + "<w:r><w:t>a</w:t></w:r><w:r><w:t>b</w:t></w:r></w:p><w:p>" + tabs +
                       "<w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>a</w:t></w:r></w:p>");
  // The first stop names neither alignment nor leader and reads as Left and None.
  std::vector<WordTabStop> stops = loaded.facades.at(0).TabStops();
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0].Alignment(), WordTabAlignment::Left);
  EXPECT_EQ(stops[0].Leader(), WordTabLeader::None);
  EXPECT_EQ(stops[0].Position(), OfficeLength(457200));
  EXPECT_EQ(stops[1].Alignment(), WordTabAlignment::Center);
  EXPECT_EQ(stops[1].Leader(), WordTabLeader::Dot);
  // The first paragraph has two runs and takes facades 0 and 1, so index 2 is the second paragraph
  // and index 3 the one without tab stops.
  std::vector<WordTabStop> twins = loaded.facades.at(2).TabStops();
  EXPECT_TRUE(stops[0] == twins[0]);
  EXPECT_EQ(stops[0].GetHashCode(), twins[0].GetHashCode());
  EXPECT_EQ(std::hash<WordTabStop>{}(stops[0]), std::hash<WordTabStop>{}(twins[0]));
  EXPECT_FALSE(stops[0] == stops[1]);

  EXPECT_TRUE(loaded.facades[0].Equals(loaded.facades[1]));   // same w:p, different runs
  EXPECT_TRUE(loaded.facades[0].Equals(loaded.facades[2]));   // same text and tab stops
  EXPECT_FALSE(loaded.facades[0].Equals(loaded.facades[3]));  // no tab stops
}

TEST(WordParagraphPropertiesTest, AddingTabStopsAndTabCharacters) {
  Loaded loaded = Load("<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>");
  WordParagraph& paragraph = loaded.facades.at(0);
  WordTabStop stop(paragraph);
  stop.AddTab("right", std::nullopt, OfficeLength(457200));
  // The length is refused before anything lands in the tree: the XML compared next still holds the
  // single stop. There, 457200 EMU became 720, the missing leader became "none", and w:tabs was
  // put ahead of w:spacing.
  EXPECT_THROW(WordTabStop(paragraph).AddTab(std::nullopt, std::nullopt, OfficeLength(INT64_MAX)),
               core::OverflowError);
  EXPECT_EQ(ox::OuterXml(ox::FirstChild(paragraph.Paragraph(), ox::names::w::pPr)),
            "<w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"none\" w:pos=\"720\"/></w:tabs>"
            "<w:spacing w:after=\"0\"/></w:pPr>");
  EXPECT_EQ(paragraph.TabStops().at(0), stop);
  // The tab character goes into a run of its own at the end of the paragraph, and the returned
  // facade stands for that run.
  WordParagraph tab = WordTabChar::AddTab(*loaded.document, paragraph);
  EXPECT_EQ(tab.Text(), u"\t");
  EXPECT_EQ(ox::LastElement(paragraph.Paragraph()), tab.Run());
}

TEST(WordParagraphPropertiesTest, TabsHoldingOtherElementsFail) {
  Loaded loaded = Load("<w:p><w:pPr><w:tabs><w:tab w:pos=\"1\"/><w:bogus/></w:tabs></w:pPr></w:p>");
  // An unexpected child of w:tabs makes the whole read fail; it is not skipped to return the valid
  // stop before it.
  EXPECT_THROW(loaded.facades.at(0).TabStops(), core::InvalidOperationError);
}

}  // namespace
}  // namespace word_paragraph_properties_test
}  // namespace marlune::word
