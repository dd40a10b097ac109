/*
 * Tests the small values and inline elements of a paragraph: line spacing, border lengths,
 * bookmarks and hyperlinks. The first two are plain conversions, fed by literals or by a fragment
 * from Parse. Bookmarks and links need a loaded document, because a bookmark's end may lie in
 * another paragraph and a link's target is held by the part that contains the link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "word/paragraphs/runs/WordBookmark.h"
#include "word/paragraphs/runs/WordHyperLink.h"
#include "word/paragraphs/values/WordBorderLengths.h"
#include "word/paragraphs/values/WordLineSpacing.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
using core::OfficeLength;

// Wraps the fragment in a root that binds w, so callers take the first element below the root. The
// nodes belong to the returned tree, which must outlive them.
std::unique_ptr<ox::XmlTree> Parse(const std::string& xml) {
  std::string full = "<w:x xmlns:w=\"" + fixture::kW + "\">" + xml + "</w:x>";
  return ox::XmlTree::Parse(std::vector<std::uint8_t>(full.begin(), full.end()));
}

TEST(WordLineSpacingTest, ReadsRuleAndLine) {
  // Without a rule the line is in 240ths of a single line: 360 / 240 = 1.5. With exact (1) or
  // atLeast (2) it is in twentieths of a point: 240 / 20 = 12 pt = 152,400 EMU. An unknown rule, a
  // negative line or a missing line reads as no spacing.
  struct Case {
    std::string spacing;
    std::optional<WordLineSpacing> expected;
  } cases[] = {
      {"<w:spacing w:line=\"360\"/>", WordLineSpacing::Multiple(1.5)},
      {"<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>",
       WordLineSpacing::Physical(1, OfficeLength(152400))},
      {"<w:spacing w:line=\"240\" w:lineRule=\"atLeast\"/>",
       WordLineSpacing::Physical(2, OfficeLength(152400))},
      {"<w:spacing w:line=\"240\" w:lineRule=\"foo\"/>", std::nullopt},
      {"<w:spacing w:line=\"-1\"/>", std::nullopt},
      {"<w:spacing w:before=\"1\"/>", std::nullopt},
  };
  for (const Case& c : cases) {
    auto tree = Parse(c.spacing);
    EXPECT_EQ(WordLineSpacing::Read(ox::FirstElement(tree->Root())), c.expected) << c.spacing;
  }
  EXPECT_EQ(WordLineSpacing::Multiple(2).MultipleValue(), 2.0);
  EXPECT_FALSE(WordLineSpacing::Multiple(2).Height());
  // The factories throw on a negative value, whereas Read turns a negative line in a file into
  // nullopt.
  EXPECT_THROW(WordLineSpacing::Multiple(-1), core::ArgumentOutOfRangeError);
  EXPECT_THROW(WordLineSpacing::Physical(1, OfficeLength(-1)), core::ArgumentOutOfRangeError);
}

TEST(WordBorderLengthsTest, ConvertsSizesAndSpaces) {
  // Border sizes are in eighths of a point, 4 / 8 pt = 6350 EMU; spaces are in whole points, 2 pt
  // = 25,400 EMU.
  EXPECT_EQ(WordBorderLengths::FromSize(4), OfficeLength(6350));
  EXPECT_EQ(WordBorderLengths::FromSize(std::nullopt), std::nullopt);
  EXPECT_EQ(WordBorderLengths::FromSpace(2), OfficeLength(25400));
  // The second argument is the number of units per point, and the result is rounded: 1587 EMU x 8
  // / 12,700 is just under 1 and gives 1.
  EXPECT_EQ(WordBorderLengths::ToNative(OfficeLength(12700), 8), 8u);
  EXPECT_EQ(WordBorderLengths::ToNative(OfficeLength(1587), 8), 1u);
  EXPECT_EQ(WordBorderLengths::ToNative(OfficeLength(17780), 1), 1u);  // 1.4 pt
  EXPECT_EQ(WordBorderLengths::ToNative(OfficeLength(19050), 1), 2u);  // 1.5 pt, halves away from zero
  EXPECT_THROW(WordBorderLengths::ToNative(OfficeLength(-1), 8), core::ArgumentOutOfRangeError);
  // Too large a length is reported as an overflow and does not wrap.
  EXPECT_THROW(WordBorderLengths::ToNative(OfficeLength(INT64_MAX), 8), core::OverflowError);
}

TEST(WordBookmarkTest, FindsItsEndInTheParagraphThenInThePart) {
  // Bookmark 1 starts and ends in the first paragraph; bookmark 2 starts in the second and ends in
  // the third.
  auto document = fixture::LoadBody(
      "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"a\"/><w:bookmarkEnd w:id=\"1\"/></w:p>"
      "<w:p><w:bookmarkStart w:id=\"2\" w:name=\"b\"/></w:p><w:p><w:bookmarkEnd w:id=\"2\"/></w:p>");
  std::vector<pugi::xml_node> paragraphs = ox::ChildElementList(document->BodyRoot());
  WordBookmark local(paragraphs[0], ox::FirstElement(paragraphs[0]));
  EXPECT_EQ(local.BookmarkEnd(), ox::NextElement(ox::FirstElement(paragraphs[0])));
  WordBookmark spanning(paragraphs[1], ox::FirstElement(paragraphs[1]));
  EXPECT_EQ(spanning.BookmarkEnd(), ox::FirstElement(paragraphs[2]));
  // Removing takes out both marks, even though the end lies in a different paragraph.
  spanning.Remove();
  EXPECT_EQ(ox::ElementChildCount(paragraphs[1]), 0);
  EXPECT_EQ(ox::ElementChildCount(paragraphs[2]), 0);
}

TEST(WordHyperLinkTest, ResolvesItsTargetInTheOwningPart) {
  const std::string relsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
  const std::string hyperlinkType = fixture::kRel + "hyperlink";
  // The same markup goes into the body and into the header. Relationship ids are scoped to a part,
  // so the one id rH has a target in the header and none in the body.
  const std::string link =
      "<w:p><w:hyperlink r:id=\"rH\"><w:r><w:tab/></w:r><w:r><w:t>x</w:t></w:r></w:hyperlink>"
      "</w:p>";
  auto document = fixture::LoadBody(
      link +
          "<w:p><w:hyperlink w:anchor=\"top\"><w:r><w:t> In </w:t></w:r></w:hyperlink></w:p>"
          "<w:p><w:hyperlink r:id=\"rMissing\"/></w:p>",
      {{"word/header1.xml",
        "<w:hdr xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR + "\">" + link + "</w:hdr>",
        "header", "rIdH"},
       {"word/_rels/header1.xml.rels",
        "<Relationships xmlns=\"" + relsNs + "\"><Relationship Id=\"rH\" Type=\"" + hyperlinkType +
            "\" Target=\"https://header.example/\" TargetMode=\"External\"/></Relationships>",
        "", ""}});
  // The main part has no relationship rH: the link in the body has no Uri, the header's has.
  std::vector<pugi::xml_node> paragraphs = ox::ChildElementList(document->BodyRoot());
  // Builds a new object on each call, so a value read through it comes from the document and not
  // from an earlier object.
  auto hyperlinkOf = [&](pugi::xml_node paragraph) {
    return WordHyperLink(*document, paragraph, ox::FirstChild(paragraph, ox::names::w::hyperlink));
  };
  EXPECT_FALSE(hyperlinkOf(paragraphs[0]).Uri());
  EXPECT_EQ(hyperlinkOf(paragraphs[0]).Text(), u"");  // the first run holds only a tab
  // The text is trimmed: " In " reads as "In".
  EXPECT_EQ(hyperlinkOf(paragraphs[1]).Text(), u"In");
  // An id that no relationship carries reads as no target and does not throw.
  EXPECT_FALSE(hyperlinkOf(paragraphs[2]).Uri());
  ox::Part* header = document->Package().FindPart("word/header1.xml");
  pugi::xml_node headerParagraph = ox::FirstElement(header->Root());
  EXPECT_EQ(hyperlinkOf(headerParagraph).Uri(), "https://header.example/");
  EXPECT_EQ(hyperlinkOf(headerParagraph).Run(), ox::FirstDescendant(headerParagraph, ox::names::w::r));

  // Setting the target adds a relationship to the part that owns the link;
  // the earlier one stays for whatever else cites it.
  WordHyperLink body = hyperlinkOf(paragraphs[2]);
  // The target is kept as given, the blank included, and the element gets a new id in place of the
  // dangling one.
  body.SetUri("https://body.example/a b");
  EXPECT_EQ(body.Uri(), "https://body.example/a b");
  EXPECT_NE(std::string(body.Element().attribute("r:id").value()), "rMissing");
  WordHyperLink inHeader = hyperlinkOf(headerParagraph);
  inHeader.SetUri("../relative.docx");
  EXPECT_EQ(inHeader.Uri(), "../relative.docx");
  EXPECT_TRUE(header->FindRelationship("rH"));
  // Copied into a string because value() points into the tree that the next call might change.
  const std::string before = body.Element().attribute("r:id").value();
  // Setting no target leaves the id on the element as it was.
  body.SetUri(std::nullopt);
  EXPECT_EQ(body.Element().attribute("r:id").value(), before);
  // A link in a footnote of a document without a footnotes part has no owner.
  pugi::xml_document notes;
  // This tree stands apart from the document. Its root says footnotes, and the document has no
  // such part to hold the relationship.
  notes.load_string(("<w:footnotes xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR +
                     "\"><w:footnote><w:p><w:hyperlink/></w:p></w:footnote></w:footnotes>")
                        .c_str());
  WordHyperLink orphan = hyperlinkOf(notes.first_child().first_child().first_child());
  // A try block instead of EXPECT_THROW, because the message is checked as well.
  try {
    orphan.SetUri("https://x.example/");
    ADD_FAILURE() << "a link without an owning part took a target";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Unable to resolve hyperlink relationship owner.");
  }
}

}  // namespace
}  // namespace marlune::word
