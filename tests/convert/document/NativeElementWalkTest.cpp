/*
 * Checks how a section's elements are reduced to one facade per paragraph and then visited in
 * order, each together with the element that follows it. Walk runs the whole path from body XML
 * through CollapseNativeParagraphElements to WalkNativeElements and records "current > next"
 * strings built by Describe. The note test edits the collapsed list by hand before walking it, and
 * the cancellation test trips the token from inside the callback. The elements refer to XML nodes
 * owned by the document, so the document has to stay alive until the walk is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/document/NativeElementWalk.h"
#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/WordFixture.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// What the walk shows of an element: the paragraph's text and the name of
// the bookmark its facade carries, or the element kind.
std::string Describe(const word::WordElement* element) {
  if (element == nullptr) return "none";
  // Everything that is not a paragraph reads as "table", a note facade included. A note that
  // slipped into the walk would therefore show up in the compared strings. The check also has to
  // come before the cast below, which is unchecked.
  if (element->Kind() != word::WordElementKind::Paragraph) return "table";
  const auto& paragraph = static_cast<const word::WordParagraph&>(*element);
  std::string text = core::text::Utf16ToUtf8(word::WordParagraph::ReadVisibleText(paragraph.Paragraph()));
  // The "#name" suffix depends on which facade survived the collapse, not on the paragraph's XML.
  // A bookmark start without a name attribute gives a bare "#".
  if (paragraph.BookmarkStart()) {
    text += "#" +
            std::string(
                core::ooxml::Attribute(paragraph.BookmarkStart(), core::ooxml::names::w::name).value_or(""));
  }
  return text;
}

// Returns one "current > next" string per visited element, with "none" as the next of the last
// one. Two paragraphs "aa" and "a" give "aa > a" and "a > none".
std::vector<std::string> Walk(const std::string& body) {
  auto document = LoadBody(body);
  const NativeElementList elements =
      CollapseNativeParagraphElements(document->Sections().front()->GetWordElements());
  std::vector<std::string> seen;
  WalkNativeElements(elements,
                     [&](const word::WordElement& element, const word::WordElement* next) {
                       seen.push_back(Describe(&element) + " > " + Describe(next));
                     },
                     {});
  return seen;
}

// Each run adds one letter a, so the number of letters tells the paragraphs apart and shows that
// the text of the whole paragraph is read, not that of a single run.
const std::string kRun = "<w:r><w:t>a</w:t></w:r>";

TEST(NativeElementWalk, OneElementPerParagraphWithTheFacadeThatRegistersItsBookmark) {
  // Paragraphs with several runs or bookmarks are used because the model may list several facades
  // for them. The text stays the same whichever facade is kept, so the bookmark suffix is what
  // reveals the choice.
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> walked;
  } cases[] = {
      {"the bookmark facade replaces a first facade without one",
       "<w:p>" + kRun + "<w:bookmarkStart w:id=\"1\" w:name=\"Toplam\"/>" + kRun + "</w:p><w:p>" + kRun +
           "</w:p>",
       {"aa#Toplam > a", "a > none"}},
      {"of two named bookmarks the first facade stays",
       "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"Bir\"/>" + kRun +
           "<w:bookmarkStart w:id=\"2\" w:name=\"Iki\"/></w:p>",
       {"a#Bir > none"}},
      {"a bookmark without a name does not replace",
       "<w:p>" + kRun + "<w:bookmarkStart w:id=\"1\" w:name=\"\"/></w:p>",
       {"a > none"}},
      {"tables stay between the paragraphs",
       "<w:p>" + kRun + kRun + "</w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p>" + kRun + "</w:p>",
       {"aa > table", "table > a", "a > none"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Walk(c.body), c.walked) << c.name;
}

// Notes are rendered after their section: the facades the model may list
// after a citing paragraph are neither walked nor anyone's next element.
TEST(NativeElementWalk, NoteFacadesAreNeitherWalkedNorNext) {
  auto document = LoadBody("<w:p>" + kRun + "<w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p><w:p>" + kRun +
                           kRun + "<w:r><w:endnoteReference w:id=\"2\"/></w:r></w:p>");
  NativeElementList elements =
      CollapseNativeParagraphElements(document->Sections().front()->GetWordElements());
  // The lambda below indexes into this list, so a wrong size has to end the test here.
  ASSERT_EQ(elements.size(), 2u);
  // Builds a note facade from the citing paragraph, the run around the reference and the reference
  // itself. The index is looked up in the list at the time of the call, so it is valid just as
  // long as nothing has been inserted.
  const auto facade = [&](std::size_t paragraph, bool footnote) -> std::unique_ptr<word::WordElement> {
    const pugi::xml_node p = static_cast<const word::WordParagraph&>(*elements[paragraph]).Paragraph();
    const pugi::xml_node reference = core::ooxml::FirstDescendant(
        p, footnote ? core::ooxml::names::w::footnoteReference : core::ooxml::names::w::endnoteReference);
    if (footnote) return std::make_unique<word::WordFootNote>(*document, p, reference.parent(), reference);
    return std::make_unique<word::WordEndNote>(*document, p, reference.parent(), reference);
  };
  // a, [footnote], aa, [endnote, footnote]
  // Build every facade before inserting any: the insert moves the paragraphs.
  auto firstFootnote = facade(0, true);
  auto endnote = facade(1, false);
  auto secondFootnote = facade(0, true);
  // After this insert the list is a, footnote, aa; the two push_back calls then add the endnote
  // and the second footnote at indexes 3 and 4.
  elements.insert(elements.begin() + 1, std::move(firstFootnote));
  elements.push_back(std::move(endnote));
  elements.push_back(std::move(secondFootnote));
  std::vector<std::string> seen;
  WalkNativeElements(elements,
                     [&](const word::WordElement& element, const word::WordElement* next) {
                       seen.push_back(Describe(&element) + " > " + Describe(next));
                     },
                     {});
  // The note between the paragraphs is skipped when looking for the next element, so a is followed
  // by aa. The two notes at the end leave aa without a successor.
  EXPECT_EQ(seen, (std::vector<std::string>{"a > aa", "aa > none"}));
  // Index 2 is aa. Both entries behind it are notes, so the search runs off the end of the list
  // and gives null.
  EXPECT_EQ(GetNextNativeRenderableElement(elements, 2), nullptr);
}

// The callback cancels while the first of two paragraphs is being handled. That call still
// completes, and the walk then throws instead of visiting the second paragraph, so the counter
// stays at 1.
TEST(NativeElementWalk, CancellationStopsBeforeTheNextElement) {
  auto document = LoadBody("<w:p>" + kRun + "</w:p><w:p>" + kRun + "</w:p>");
  const NativeElementList elements =
      CollapseNativeParagraphElements(document->Sections().front()->GetWordElements());
  core::CancellationSource source;
  int rendered = 0;
  EXPECT_THROW(WalkNativeElements(
                   elements,
                   [&](const word::WordElement&, const word::WordElement*) {
                     ++rendered;
                     source.Cancel();
                   },
                   source.Token()),
               core::OperationCanceledError);
  EXPECT_EQ(rendered, 1);
}

}  // namespace
}  // namespace marlune::convert
