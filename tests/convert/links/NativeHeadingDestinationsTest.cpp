/*
 * Checks how headings and bookmarks become names that links can lead to. A name is built from the
 * heading text, made unique through a counter map and a set of names already in use, and stored
 * under the heading's XML node. The same pass fills a list of table of contents entries, which a
 * second function can rebuild later from the stored names. The tests go from the bare name builder
 * to whole documents, then to the entry text of headings with pictures and to the rule for which
 * bookmarks belong to a paragraph.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/links/NativeHeadingDestinations.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace fixture = word::fixture;

// Letters are lowered, runs of spaces become one hyphen, punctuation is dropped and the ends are
// trimmed. Text that leaves nothing, such as "?!.,", falls back to the ordinal, here 5. The prefix
// has 18 characters and the name is cut at 80 in all, so 62 of the 200 letters remain. With 61
// letters b and " c" the cut would end on the hyphen, which leaves 61. Non-ASCII letters are kept,
// not replaced.
TEST(NativeHeadingDestinations, NamesAreSlugsOfTheHeadingText) {
  struct Case {
    std::u16string Text;
    int Ordinal;
    std::u16string Expected;
  };
  const std::u16string longText(200, u'a');
  const std::vector<Case> cases = {
      {u"  \u00DCber   uns! ", 1, u"vantrelox-heading-\u00FCber-uns"},
      {u"?!.,", 5, u"vantrelox-heading-5"},
      {longText, 1, u"vantrelox-heading-" + std::u16string(62, u'a')},
      // The cut falls on a hyphen, which is trimmed.
      {std::u16string(61, u'b') + u" c", 1, u"vantrelox-heading-" + std::u16string(61, u'b')},
      {u"Ba\u011Flant\u0131 ISTANBUL 2025", 1, u"vantrelox-heading-ba\u011Flant\u0131-istanbul-2025"},
  };
  for (const Case& c : cases) {
    // The map is new for each case, so a name made by one case cannot number the next.
    std::unordered_map<std::u16string, int> counters;
    EXPECT_EQ(CreateNativeHeadingDestinationName(c.Text, c.Ordinal, counters, {}), c.Expected);
  }
}

// The first use of a name has no suffix and counting starts at 2, so three equal headings end as
// intro, intro-2 and intro-3.
TEST(NativeHeadingDestinations, RepeatedNamesGetCountedSuffixes) {
  std::unordered_map<std::u16string, int> counters;
  std::unordered_set<std::u16string> used;
  std::vector<std::u16string> names;
  for (int i = 1; i <= 3; ++i) {
    names.push_back(CreateNativeHeadingDestinationName(u"Intro", i, counters, used));
    // The caller records the name itself: the function is also called with a temporary empty set,
    // so it cannot be relied on to add to this one.
    used.insert(names.back());
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"vantrelox-heading-intro", u"vantrelox-heading-intro-2",
                                                u"vantrelox-heading-intro-3"}));
}

TEST(NativeHeadingDestinations, HeadingsKeepTheirBookmarkUnlessAnEarlierHeadingTookIt) {
  // The merge repeats a heading with its bookmark; a made name also avoids
  // the document's bookmark names.
  const std::string heading =
      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:bookmarkStart w:id=\"1\" w:name=\"_Toc1\"/>"
      "<w:r><w:t>Intro</w:t></w:r></w:p>";
  // Two equal headings share one bookmark, then come a normal heading, a heading of blanks and a
  // Title paragraph. The last two must get no destination.
  auto document = fixture::LoadBody(
      heading + heading +
      "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/></w:pPr><w:r><w:t>Summary</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Heading7\"/></w:pPr><w:r><w:t xml:space=\"preserve\">  "
      "</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>Not a heading</w:t></w:r></w:p>");
  std::vector<NativeTableOfContentsEntry> entries;
  // The set holds names the document already uses. It does not stop the first heading from keeping
  // _Toc1, but it blocks the plain intro name, so the second heading starts at intro-2.
  const NativeHeadingDestinations destinations =
      BuildNativeHeadingDestinations(*document, {"_Toc1", "vantrelox-heading-intro"}, entries);
  std::vector<std::u16string> names;
  for (pugi::xml_node p = document->BodyRoot().child("w:p"); p; p = p.next_sibling("w:p")) {
    // The key is the address of the node, so the two headings stay apart although their XML is
    // equal. Such keys are valid while the document lives.
    const auto found = destinations.find(p.internal_object());
    names.push_back(found != destinations.end() ? found->second : u"");
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"_Toc1", u"vantrelox-heading-intro-2",
                                                u"vantrelox-heading-summary", u"", u""}));
  // Both Intro headings and Summary are listed in document order; the blank heading and the title
  // add nothing.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].Text, u"Summary");
  EXPECT_EQ(entries[2].Level, 2);
  EXPECT_EQ(entries[1].Destination, u"vantrelox-heading-intro-2");

  // Entries read against the destinations list only the headings that have
  // one, with the same text, name and level.
  NativeHeadingDestinations some = destinations;
  // With the first heading removed, the second Intro moves from index 1 to index 0 of the new
  // list.
  some.erase(document->BodyRoot().child("w:p").internal_object());
  const std::vector<NativeTableOfContentsEntry> listed = BuildNativeTableOfContentsEntries(*document, some);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].Destination, entries[1].Destination);
  EXPECT_EQ(listed[1].Text, u"Summary");
  EXPECT_EQ(listed[1].Level, 2);
  EXPECT_EQ(listed[1].Destination, u"vantrelox-heading-summary");
}

// A heading's entry leaves out the runs that carry a picture, with their text.
TEST(NativeHeadingDestinations, TheEntryTextLeavesOutPicturesButNotTheTextBesideThem) {
  // The same picture is used twice: beside text in one run, and alone in the run of the second
  // heading.
  const std::string picture =
      "<w:drawing><wp:inline><wp:extent cx=\"12700\" cy=\"12700\"/><wp:docPr id=\"1\" name=\"p\"/><a:graphic>"
      "<a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:blipFill>"
      "<a:blip "
      "r:embed=\"rIdPng\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>";
  auto document = fixture::LoadBytes(fixture::Docx(
      "<w:document xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR +
      "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
      " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>"
      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Logo </w:t></w:r>"
      "<w:r><w:t>x</w:t>" +
      picture +
      "</w:r><w:r><w:t xml:space=\"preserve\"> Rapor</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r>" +
      picture + "</w:r></w:p></w:body></w:document>"));
  std::vector<NativeTableOfContentsEntry> entries;
  BuildNativeHeadingDestinations(*document, {}, entries);
  // The heading of a picture alone has no text and no entry.
  ASSERT_EQ(entries.size(), 1u);
  // The x shares its run with the picture and still counts: "Logo ", "x" and " Rapor" are joined.
  EXPECT_EQ(entries[0].Text, u"Logo x Rapor");
}

// Bookmark starts that are direct children of the paragraph count, in document order. The blank
// name and the second "a" are dropped, and those nested in the run or the hyperlink are ignored,
// which leaves a and b.
TEST(NativeHeadingDestinations, ParagraphBookmarksAreItsDirectNamedStarts) {
  auto document = fixture::LoadBody(
      "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"a\"/><w:bookmarkStart w:id=\"2\" w:name=\" \"/>"
      "<w:bookmarkStart w:id=\"3\" w:name=\"a\"/><w:bookmarkStart w:id=\"4\" w:name=\"b\"/>"
      "<w:r><w:bookmarkStart w:id=\"5\" w:name=\"inRun\"/><w:t>x</w:t></w:r>"
      "<w:hyperlink w:anchor=\"a\"><w:bookmarkStart w:id=\"6\" w:name=\"inLink\"/></w:hyperlink></w:p>");
  const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
  EXPECT_EQ(GetNativeParagraphBookmarkNames(paragraph), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace marlune::convert
