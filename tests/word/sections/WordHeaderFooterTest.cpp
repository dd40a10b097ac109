/*
 * Loads small documents and checks how a section's header and footer stories are found and read. A
 * section resolves a story by its type name, falling back to an earlier section when it has no
 * reference of that type, and the story then lists what lies under its part's root. A resolution
 * snapshot holds the six stories of each section of one document, and a section of another
 * document still resolves by walking. Stories are compared by address, because identity shows
 * inheritance where equal content would not.
 */
#include <gtest/gtest.h>

#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordHeaderFooterResolutionSnapshot.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

using namespace fixture;

TEST(WordHeaderFooter, StoryElementsParagraphsAndWatermarks) {
  // Six children sit under the root and five come back as elements. The two content controls
  // differ in what they hold: the one with a w:pict counts as a watermark, the one with an empty
  // paragraph as a structured document tag.
  const std::string header =
      "<w:p><w:r><w:t>Sayfa</w:t></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>"
      "<w:sdt><w:sdtContent><w:p><w:r><w:pict/></w:r></w:p></w:sdtContent></w:sdt>"
      "<w:sdt><w:sdtContent><w:p/></w:sdtContent></w:sdt>"
      "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>"
      "<w:bookmarkStart w:id=\"0\" w:name=\"x\"/>";
  // The header's id has a part behind it; the footer's id leads to none, which the last checks
  // rely on.
  auto document = LoadBody(
      "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/>"
      "<w:footerReference w:type=\"default\" r:id=\"missing\"/></w:sectPr>",
      {{"word/header1.xml", Story("hdr", header), "header", "rIdH"}});
  const WordSection& section = *document->Sections()[0];
  const WordHeaderFooter* story = section.ResolveHeader("default");
  ASSERT_NE(story, nullptr);
  const auto elements = story->GetWordElements();
  std::vector<WordElementKind> kinds;
  for (const auto& element : elements) kinds.push_back(element->Kind());
  // The section-break paragraph stays: stories skip nothing; the bookmark
  // start is no block element.
  EXPECT_EQ(kinds, (std::vector<WordElementKind>{
                       WordElementKind::Paragraph, WordElementKind::Table, WordElementKind::Watermark,
                       WordElementKind::StructuredDocumentTag, WordElementKind::Paragraph}));
  // Paragraphs nested in the table cell and the two content controls are left out, so 2 of the 5
  // w:p elements are returned.
  const auto paragraphs = story->Paragraphs();
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0].Text(), u"Sayfa");
  const auto watermarks = story->Watermarks();
  ASSERT_EQ(watermarks.size(), 1u);
  EXPECT_EQ(watermarks[0].Kind(), WordElementKind::Watermark);

  // A reference that leads to no part still yields a story, so the pointer is not null and its
  // lists are empty.
  const WordHeaderFooter* missing = section.ResolveFooter("default");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->GetWordElements().empty());
  EXPECT_TRUE(missing->Paragraphs().empty());
  EXPECT_TRUE(missing->Watermarks().empty());
}

TEST(WordHeaderFooter, SharedPartsAndAnotherDocumentsSnapshot) {
  const std::string body =
      "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"first\" r:id=\"rIdH\"/></w:sectPr></w:pPr></w:p>"
      "<w:sectPr><w:titlePg/></w:sectPr>";
  const std::vector<ExtraPart> parts{{"word/header1.xml", Story("hdr"), "header", "rIdH"}};
  auto document = LoadBody(body, parts);
  auto other = LoadBody(body, parts);
  const auto& sections = document->Sections();
  ASSERT_EQ(sections.size(), 3u);
  // One part, two stories over the same root.
  const WordHeaderFooter* first = sections[0]->ResolveHeader("default");
  const WordHeaderFooter* second = sections[1]->ResolveHeader("first");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Root(), second->Root());
  // The last section has no references, so each type is looked up on its own: "first" comes from
  // the second section, "default" from the one before it.
  EXPECT_EQ(sections[2]->ResolveHeader("first"), second);
  EXPECT_EQ(sections[2]->ResolveHeader("default"), first);

  // Another document's snapshot leaves this document to the walk.
  WordHeaderFooterResolutionSnapshot otherSnapshot(*other);
  auto scope = otherSnapshot.Use();
  EXPECT_EQ(WordHeaderFooterResolutionSnapshot::Current(*document), nullptr);
  EXPECT_EQ(sections[2]->ResolveHeader("first"), second);
  EXPECT_EQ(other->Sections()[2]->ResolveHeader("first"),
            otherSnapshot.Find(*other->Sections()[2])->headerFirst);
}

// A section's resolved stories are a value of six story references: equal
// when they name the same story objects, hashed alike then, and printed by
// kind in their order.
TEST(WordHeaderFooter, ResolvedStoriesAreComparedHashedAndPrintedByValue) {
  const std::string body =
      "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>"
      "<w:sectPr><w:footerReference w:type=\"even\" r:id=\"rIdF\"/></w:sectPr>";
  auto document = LoadBody(body, {{"word/header1.xml", Story("hdr"), "header", "rIdH"},
                                  {"word/footer1.xml", Story("ftr"), "footer", "rIdF"}});
  const auto& sections = document->Sections();
  const WordHeaderFooterResolutionSnapshot snapshot(*document);
  const WordHeaderFooterResolutionSnapshot again(*document);
  using Stories = WordHeaderFooterResolutionSnapshot::Stories;
  const Stories& first = *snapshot.Find(*sections[0]);
  const Stories& second = *snapshot.Find(*sections[1]);
  const Stories& last = *snapshot.Find(*sections[2]);
  // An absent story prints as nothing after the equals sign, which is why an empty last field
  // leaves two spaces before the brace.
  EXPECT_EQ(
      first.ToString(),
      "Stories { HeaderDefault = WordHeader, HeaderFirst = , HeaderEven = , FooterDefault = , FooterFirst = "
      ", FooterEven =  }");
  EXPECT_EQ(
      last.ToString(),
      "Stories { HeaderDefault = WordHeader, HeaderFirst = , HeaderEven = , FooterDefault = , FooterFirst = "
      ", FooterEven = WordFooter }");
  EXPECT_TRUE(first == second) << "the second section inherits the same story";
  EXPECT_EQ(std::hash<Stories>{}(first), std::hash<Stories>{}(second));
  EXPECT_TRUE(*again.Find(*sections[2]) == last) << "another snapshot names the same stories";
  EXPECT_FALSE(first == last);
  EXPECT_NE(first.GetHashCode(), last.GetHashCode());
  // A default Stories names no story, so a single header is enough to make the values differ.
  EXPECT_FALSE(first == Stories{});
}

}  // namespace
}  // namespace marlune::word
