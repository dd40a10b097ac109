/*
 * Checks which container a paragraph is said to belong to: a text box, a table cell, a header
 * story or a body section. The parent tests build a document from an XML string, find a w:p by its
 * text, wrap it in a WordParagraph and compare what it reports with nodes or sections reached
 * another way. The last test runs the other direction, from a section down to the elements and
 * tables it hands out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordTextBox.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

const std::string kWps = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// Takes the nearest w:p above the matching w:t, so text inside a text box yields the boxed
// paragraph and not the one hosting the drawing. The check on found keeps the first match even if
// the walk goes on after a false return. The node is null when no text matches.
pugi::xml_node FindParagraphWithText(pugi::xml_node root, const std::string& text) {
  pugi::xml_node found;
  ox::WalkDescendants(root, [&](pugi::xml_node node) {
    if (found || !ox::Is(node, names::w::t) || ox::Text(node) != text) return !found;
    found = ox::NearestAncestor(node, names::w::p);
    return false;
  });
  return found;
}

std::string P(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

TEST(WordParagraphParentTest, BodyParagraphsBelongToTheSectionThatGovernsThem) {
  // A sectPr inside a paragraph closes the section that this paragraph still belongs to. So "a"
  // and "end1" fall in section 0, the empty paragraph is section 1 by itself, and "c" is governed
  // by the sectPr that ends the body, section 2.
  auto document =
      fixture::LoadBody(P("a") + "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>end1</w:t></w:r></w:p>" +
                        "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" + P("c") + "<w:sectPr/>");
  ASSERT_EQ(document->Sections().size(), 3u);
  pugi::xml_node body = document->BodyRoot();
  EXPECT_EQ(WordParagraph::FindBodySection(*document, FindParagraphWithText(body, "a")),
            document->Sections()[0].get());
  EXPECT_EQ(WordParagraph::FindBodySection(*document, FindParagraphWithText(body, "end1")),
            document->Sections()[0].get());
  WordParagraph last(*document, FindParagraphWithText(body, "c"));
  EXPECT_EQ(last.Parent().section, document->Sections()[2].get());
}

TEST(WordParagraphParentTest, TextBoxComesBeforeTheCellAndCellsBeforeTheSection) {
  std::string box = "<w:r><w:drawing><wps:wsp xmlns:wps=\"" + kWps +
                    "\"><wps:txbx><w:txbxContent><w:tbl><w:tr><w:tc>" + P("inbox") +
                    "</w:tc></w:tr></w:tbl></w:txbxContent></wps:txbx></wps:wsp></w:drawing></w:r>";
  auto document =
      fixture::LoadBody("<w:p>" + box + "</w:p><w:tbl><w:tr><w:tc>" + P("incell") + "</w:tc></w:tr></w:tbl>");
  pugi::xml_node body = document->BodyRoot();
  WordParagraph boxed(*document, FindParagraphWithText(body, "inbox"));
  // The cell is the nearer ancestor of "inbox", yet the text box is what gets reported and cell
  // stays empty.
  const WordParagraphParent& boxParent = boxed.Parent();
  ASSERT_TRUE(boxParent.textBox);
  EXPECT_FALSE(boxParent.cell);
  EXPECT_TRUE(ox::Is(boxParent.textBox->Element(), names::w::drawing));
  EXPECT_EQ(boxParent.textBox->HostParagraph(), ox::FirstChild(body, names::w::p));

  WordParagraph celled(*document, FindParagraphWithText(body, "incell"));
  ASSERT_TRUE(celled.Parent().cell);
  EXPECT_EQ(celled.Parent().cell->Element(),
            ox::FirstDescendant(ox::FirstChild(body, names::w::tbl), names::w::tc));
  EXPECT_FALSE(celled.Parent().cell->CellProperties());  // finding the parent leaves the cell as it is
}

TEST(WordParagraphParentTest, HeaderParagraphsFindTheirStory) {
  auto document = fixture::LoadBody(
      P("body") + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
      {{"word/header1.xml", fixture::Story("hdr", P("head")), "header", "rIdH"}});
  WordHeader* header = document->Sections()[0]->Headers().Default();
  ASSERT_TRUE(header);
  WordParagraph paragraph(*document, FindParagraphWithText(header->Root(), "head"));
  EXPECT_EQ(paragraph.Parent().story, header);
  // No sectPr governs a header paragraph, so the lookup comes back empty.
  EXPECT_FALSE(WordParagraph::GetSectionPropertiesForElement(paragraph.Paragraph()));
}

TEST(WordParagraphParentTest, SectionElementsWireTheFacades) {
  auto document = fixture::LoadBody(P("a") + "<w:tbl><w:tr><w:tc>" + P("t") + "</w:tc></w:tr></w:tbl>" +
                                    "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" + P("b"));
  const WordSection& first = *document->Sections()[0];
  std::vector<std::unique_ptr<WordElement>> elements = first.GetWordElements();
  ASSERT_EQ(elements.size(), 2u);  // the pure section-break paragraph is left out
  EXPECT_EQ(elements[0]->Kind(), WordElementKind::Paragraph);
  EXPECT_EQ(elements[1]->Kind(), WordElementKind::Table);
  EXPECT_EQ(first.GetTablesList().size(), 1u);
  // Neither the paragraph inside the cell nor the section-break paragraph counts, which leaves "a"
  // and "b".
  EXPECT_EQ(WordSection::GetParagraphsOfAllSections(*document).size(), 2u);
}

}  // namespace
}  // namespace marlune::word
