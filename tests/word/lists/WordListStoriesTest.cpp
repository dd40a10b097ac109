/*
 * Checks which paragraphs make up the stories that lists are counted in, and in what order. The
 * helpers build paragraphs and text boxes as XML, the body is loaded, and Texts turns an
 * enumerated story into short strings to compare. The order matters because list counters advance
 * along it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word/lists/ListFixture.h"
#include "word/lists/WordListStories.h"

namespace marlune::word {
namespace {

// inner comes after the paragraph's own text run, so the first w:t found is the paragraph's own
// even when a text box follows. Texts depends on this.
std::string Para(const std::string& text, const std::string& inner = "") {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r>" + inner + "</w:p>";
}

std::string TextBox(const std::string& content) {
  return "<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:textbox><w:txbxContent>" +
         content + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
}

std::vector<std::string> Texts(const WordListStory& story) {
  std::vector<std::string> texts;
  for (pugi::xml_node p : story)
    texts.push_back(core::ooxml::Text(core::ooxml::FirstDescendant(p, core::ooxml::names::w::t)));
  return texts;
}

// The boxes are nested: b and c sit in the box anchored in a, and d in the box anchored in c.
// Reading goes into a box before moving on, then through the table cell to f, and the whole body
// stays one story.
TEST(WordListStoriesTest, TextBoxParagraphsFollowTheirAnchor) {
  const std::string body = Para("a", TextBox(Para("b") + Para("c", TextBox(Para("d"))))) +
                           "<w:tbl><w:tr><w:tc>" + Para("e") + "</w:tc></w:tr></w:tbl>" + Para("f");
  auto document = fixture::LoadBody(body);
  const auto stories = WordDocumentTraversal::EnumerateListStories(*document);
  ASSERT_EQ(stories.size(), 1u);
  EXPECT_EQ(Texts(stories[0]), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST(WordListStoriesTest, SharedHeadersAppearOnce) {
  const std::string reference =
      "<w:headerReference xmlns:r=\"" + fixture::kR + "\" w:type=\"default\" r:id=\"rIdHeader\"/>";
  const std::string footer =
      "<w:footerReference xmlns:r=\"" + fixture::kR + "\" w:type=\"first\" r:id=\"rIdFooter\"/>";
  // Two sections refer to the same header, the first through a w:sectPr inside a paragraph and the
  // second through the one that ends the body.
  const std::string body = Para("x") + "<w:p><w:pPr><w:sectPr>" + reference + "</w:sectPr></w:pPr></w:p>" +
                           Para("y") + "<w:sectPr>" + reference + footer + "</w:sectPr>";
  auto document = fixture::LoadBody(
      body, {{"word/header1.xml", fixture::Story("hdr", Para("h")), "header", "rIdHeader"},
             {"word/footer1.xml", fixture::Story("ftr", Para("f")), "footer", "rIdFooter"}});
  const auto stories = WordDocumentTraversal::EnumerateListStories(*document);
  // The body is story 0, and the header appears once, at index 1, despite its two references. An
  // empty story keeps its place at index 2, so the footer is found at 3.
  ASSERT_EQ(stories.size(), 4u);
  EXPECT_EQ(Texts(stories[1]), (std::vector<std::string>{"h"}));
  EXPECT_TRUE(stories[2].empty());
  EXPECT_EQ(Texts(stories[3]), (std::vector<std::string>{"f"}));
}

}  // namespace
}  // namespace marlune::word
