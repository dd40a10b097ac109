/*
 * Checks what disappears when a facade is removed and which paragraphs may be inserted next to an
 * anchor. The removal tests load a package that carries an image and a hyperlink relationship,
 * remove a run, link, bookmark, field or content control through its facade, and then look at the
 * remaining nodes and at whether the relationship is still there. The insertion test tries
 * candidates from another story, section and document and compares the exact error text. Node
 * handles taken before a removal are used afterwards only for paragraphs that stay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace word_paragraph_removal_test {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Starts with a blank because Load splices it straight behind the element name.
const std::string kDrawingNamespaces =
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// The only tie to the image part is r:embed="rIdPng", the id whose relationship the removal tests
// look up.
const std::string kPicture =
    "<w:r><w:drawing><wp:inline><wp:extent cx=\"12700\" cy=\"12700\"/><wp:docPr id=\"1\" name=\"p\"/>"
    "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr>"
    "<pic:blipFill><a:blip r:embed=\"rIdPng\"/></pic:blipFill><pic:spPr/></pic:pic>"
    "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";

const std::string kLink = "<w:hyperlink r:id=\"rIdLink\"><w:r><w:t>link</w:t></w:r></w:hyperlink>";

std::unique_ptr<WordDocument> Load(const std::string& body) {
  std::string xml = fixture::Document(body);
  // "<w:document" is 11 characters long, so the declarations go in right after the element name
  // and before its first attribute. They are needed for the wp, a and pic prefixes in kPicture.
  xml.insert(xml.find("<w:document") + 11, kDrawingNamespaces);
  // Both relationships are in the package whatever the body contains, so a test can tell one that
  // was removed from one that was never touched.
  return fixture::LoadBytes(fixture::Docx(xml, {{"word/media/image1.png", "png", "image", "rIdPng"},
                                                {"word/link.xml", "<x/>", "hyperlink", "rIdLink"}}));
}

std::vector<pugi::xml_node> BodyParagraphs(WordDocument& document) {
  std::vector<pugi::xml_node> paragraphs;
  // Takes direct children of the body only, in document order; a paragraph inside a table would
  // not be listed.
  for (const pugi::xml_node p : ox::ElementChildren(document.BodyRoot(), w::p)) paragraphs.push_back(p);
  return paragraphs;
}

bool HasRelationship(WordDocument& document, const char* id) {
  return document.MainDocumentPartRoot().FindRelationship(id) != nullptr;
}

// A run facade takes its run, or the paragraph it is the only run of, and
// the relationships nothing else names any more.
TEST(WordParagraphRemoval, ARunGoesAloneOrWithItsParagraph) {
  struct Case {
    const char* name;
    std::string paragraphs;
    std::size_t run;  // the run of the first paragraph to remove
    std::size_t paragraphsLeft;
    std::size_t runsLeft;  // of the first paragraph when it stays
    // Also true where no picture was removed: rIdPng then exists without being named in the body,
    // and the removal has no cause to drop it.
    bool pictureKept;
  };
  // In the first case the only run takes its paragraph along, and of two paragraphs one is left.
  // In the last, both pictures name rIdPng, so removing the first leaves the relationship to the
  // second.
  const std::vector<Case> cases = {
      {"only run", "<w:p><w:pPr/><w:r><w:t>A</w:t></w:r></w:p><w:p/>", 0, 1, 0, true},
      {"one of two", "<w:p><w:r><w:t>A</w:t></w:r><w:r><w:t>B</w:t></w:r></w:p>", 1, 1, 1, true},
      {"the only picture", "<w:p>" + kPicture + "<w:r><w:t>B</w:t></w:r></w:p>", 0, 1, 1, false},
      {"a shared picture", "<w:p>" + kPicture + "<w:r><w:t>B</w:t></w:r></w:p><w:p>" + kPicture + "</w:p>", 0,
       2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load(c.paragraphs);
    const pugi::xml_node paragraph = BodyParagraphs(*document).front();
    // The list holds all child elements, so a w:pPr in front moves the runs up by one: run 0 of
    // the first case is element 1.
    const pugi::xml_node run =
        ox::ChildElementList(paragraph).at(ox::FirstChild(paragraph, w::pPr) ? c.run + 1 : c.run);
    WordParagraph facade = WordParagraph::ForRun(*document, paragraph, run);
    facade.Remove();
    const std::vector<pugi::xml_node> left = BodyParagraphs(*document);
    EXPECT_EQ(left.size(), c.paragraphsLeft);
    // Zero means the paragraph itself is gone and its handle must not be used. In the other cases
    // the paragraph has no w:pPr, so counting child elements counts the runs.
    if (c.runsLeft > 0) {
      ASSERT_EQ(left.front(), paragraph);
      EXPECT_EQ(static_cast<std::size_t>(ox::ElementChildCount(paragraph)), c.runsLeft);
    }
    EXPECT_EQ(HasRelationship(*document, "rIdPng"), c.pictureKept);
    // The facade lets go of its run after removal and does not keep a handle to a deleted node.
    EXPECT_FALSE(facade.Run());
  }
}

TEST(WordParagraphRemoval, AHyperlinkTakesItsRelationshipWithTheLastLinkNamingIt) {
  auto document = Load("<w:p>" + kLink + "</w:p><w:p>" + kLink + "<w:r><w:t>x</w:t></w:r></w:p><w:p/>");
  std::vector<pugi::xml_node> paragraphs = BodyParagraphs(*document);
  WordParagraph first =
      WordParagraph::ForInline(*document, paragraphs[0], ox::FirstChild(paragraphs[0], w::hyperlink));
  // The link was the paragraph's only content, so the paragraph goes too and two of three remain.
  // The relationship has to stay, because the second paragraph's link uses the same id.
  first.RemoveHyperLink(true);
  EXPECT_EQ(BodyParagraphs(*document).size(), 2u) << "the emptied paragraph went";
  EXPECT_TRUE(HasRelationship(*document, "rIdLink")) << "the copy still names it";
  WordParagraph second =
      WordParagraph::ForInline(*document, paragraphs[1], ox::FirstChild(paragraphs[1], w::hyperlink));
  // Now the last link naming rIdLink goes and takes the relationship with it, while the run "x"
  // keeps the paragraph alive.
  second.RemoveHyperLink(true);
  EXPECT_EQ(BodyParagraphs(*document).size(), 2u) << "its run keeps the paragraph";
  EXPECT_FALSE(ox::FirstChild(paragraphs[1], w::hyperlink));
  EXPECT_FALSE(HasRelationship(*document, "rIdLink"));
  EXPECT_FALSE(second.HyperlinkElement());
}

// The facade's own element goes first; the run or paragraph follows.
TEST(WordParagraphRemoval, TheFacadesElementGoesWithIt) {
  auto document = Load(
      "<w:p><w:r><w:t>A</w:t></w:r><w:bookmarkStart w:id=\"1\" w:name=\"m\"/><w:r><w:t>B</w:t></w:r>"
      "<w:bookmarkEnd w:id=\"1\"/><w:r><w:br w:type=\"page\"/></w:r>"
      "<w:fldSimple w:instr=\"PAGE\"><w:r><w:t>1</w:t></w:r></w:fldSimple>"
      "<w:sdt><w:sdtPr/><w:sdtContent><w:r><w:t>C</w:t></w:r></w:sdtContent></w:sdt></w:p><w:p/>");
  const pugi::xml_node paragraph = BodyParagraphs(*document).front();
  // Removing through the start mark also takes the end mark with the same id; an end left alone
  // would refer to nothing. The runs around the marks stay.
  WordParagraph::ForInline(*document, paragraph, ox::FirstChild(paragraph, w::bookmarkStart)).Remove();
  EXPECT_FALSE(ox::FirstChild(paragraph, w::bookmarkStart));
  EXPECT_FALSE(ox::FirstChild(paragraph, w::bookmarkEnd));
  // The runs with A and B are w:r children too, so the break's run has to be picked by its
  // content.
  pugi::xml_node breakRun;
  for (const pugi::xml_node run : ox::ElementChildren(paragraph, w::r))
    if (ox::FirstChild(run, w::br)) breakRun = run;
  WordParagraph::ForRun(*document, paragraph, breakRun).Remove();
  WordParagraph::ForInline(*document, paragraph, ox::FirstChild(paragraph, w::fldSimple)).Remove();
  WordParagraph::ForInline(*document, paragraph, ox::FirstChild(paragraph, w::sdt)).Remove();
  std::string texts;
  for (const pugi::xml_node run : ox::ChildElementList(paragraph))
    texts += ox::Text(ox::FirstChild(run, w::t));
  // Neither the field's "1" nor the control's "C" may survive. The count after this also catches a
  // leftover element that has no text.
  EXPECT_EQ(texts, "AB");
  EXPECT_EQ(ox::ElementChildCount(paragraph), 2);
}

TEST(WordParagraphRemoval, AParagraphOutsideTheTreeCannotBeRemoved) {
  auto document = Load("<w:p/>");
  // This paragraph is a valid node with a run and text, but it was built in the scratch tree and
  // not in the body, and removal treats it as having no parent.
  const pugi::xml_node loose = ox::AppendElement(document->Scratch(), w::p);
  ox::AppendElement(ox::AppendElement(loose, w::r), w::t).append_child(pugi::node_pcdata).set_value("Z");
  struct Case {
    WordParagraph facade;
    const char* message;
  };
  const std::vector<Case> cases = {
      {WordParagraph(*document, pugi::xml_node()),
       "Cannot remove paragraph because it is not initialized in the document. Paragraph text: ''."},
      {WordParagraph::ForRun(*document, loose, ox::FirstChild(loose, w::r)),
       "Cannot remove paragraph because it no longer has a parent. Paragraph text: 'Z'."},
  };
  // Copied by value, since Remove changes the facade and the cases are const.
  for (Case c : cases) {
    try {
      c.facade.Remove();
      // Reached only when nothing was thrown. The try block is used in place of EXPECT_THROW so
      // that the message can be compared as well.
      ADD_FAILURE() << c.message;
    } catch (const core::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// Inserting next to an anchor: same document, story and section.
TEST(WordParagraphInsertion, AParagraphFromAnotherStoryOrSectionIsRefused) {
  const std::string header = fixture::Story("hdr", "<w:p><w:r><w:t>H</w:t></w:r></w:p>");
  // The sectPr in the first paragraph ends the first section there. The two empty paragraphs after
  // it belong to the final section, whose sectPr also refers to the header.
  auto document = fixture::LoadBody(
      "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:pPr></w:p><w:p/><w:p/>"
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:pgSz w:w=\"16838\" "
      "w:h=\"11906\"/></w:sectPr>",
      {{"word/header1.xml", header, "header", "rIdH"}});
  auto other = fixture::LoadBody("<w:p/>");
  const std::vector<pugi::xml_node> body = BodyParagraphs(*document);
  const WordParagraph first(*document, body[0]);
  const WordParagraph second(*document, body[1]);
  const WordParagraph third(*document, body[2]);
  const pugi::xml_node headerParagraph =
      ox::FirstChild(document->Package().FindPart("word/header1.xml")->Root(), w::p);
  const WordParagraph inHeader(*document, headerParagraph);
  const WordParagraph foreign(*other, BodyParagraphs(*other).front());
  // The candidate shares document, story and section with the anchor, the one combination in the
  // body that this test expects to pass.
  EXPECT_NO_THROW(WordParagraph::EnsureParagraphCanBeInserted(*document, body[1], &second, "insert", &third));
  struct Case {
    const WordParagraph* candidate;
    const char* message;
  };
  // Each candidate breaks a different rule and gets its own message: another story, another
  // section of the same body, another document.
  const std::vector<Case> cases = {
      {&inHeader,
       "Cannot insert because the supplied paragraph resides in 'a document header' while the target is in "
       "'the "
       "document body'. Provide a paragraph from the same section or clone it first."},
      {&first,
       "Cannot insert because the supplied paragraph originates from a different section. Provide a "
       "paragraph "
       "from the same section or clone it first."},
      {&foreign,
       "Cannot insert because the supplied paragraph belongs to a different document. Clone the paragraph or "
       "create it within the target document instead."},
  };
  for (const Case& c : cases) {
    try {
      WordParagraph::EnsureParagraphCanBeInserted(*document, body[1], &second, "insert", c.candidate);
      ADD_FAILURE() << c.message;
    } catch (const core::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // A null candidate is an argument error and not one of the refusals above, so callers can tell
  // the two apart by type.
  EXPECT_THROW(WordParagraph::EnsureParagraphCanBeInserted(*document, body[1], &second, "insert", nullptr),
               core::ArgumentNullError);
  // Outside the body a paragraph of the same story passes.
  EXPECT_NO_THROW(
      WordParagraph::EnsureParagraphCanBeInserted(*document, headerParagraph, nullptr, "insert", &inHeader));
  EXPECT_EQ(WordParagraph::GetSectionForParagraph(*document, third), document->Sections().back().get());
  // A section refers to this header, yet a paragraph inside it is not assigned to that section;
  // the result is null.
  EXPECT_EQ(WordParagraph::GetSectionForParagraph(*document, inHeader), nullptr);
  // A null node still gets a description, so an error message can be put together for a paragraph
  // without a container.
  EXPECT_EQ(WordParagraph::DescribeContainer(pugi::xml_node()), "an unknown container");
  EXPECT_EQ(WordParagraph::DescribeContainer(ox::ParentElement(headerParagraph)), "a document header");
}

}  // namespace
}  // namespace word_paragraph_removal_test
}  // namespace marlune::word
