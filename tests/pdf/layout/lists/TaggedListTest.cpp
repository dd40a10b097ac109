// Lists on tagged pages: the list registers as "L", each item as "LI" under
// it, and in each item its marker as "Lbl" and its text as "LBody", both
// marked in the content with the ids their elements took; a list item of a
// note marks its marker and text with the ids of the note's registrations.
// Untagged, nothing is registered or marked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/TaggedPageFixture.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfListBlock.h"

namespace marlune::pdf {
namespace {

using taggedpagetest::Element;
using Page = taggedpagetest::TaggedPage;

void AddList(PdfDocument& document) {
  const PdfRunList first{PdfTextRun::Normal(u"Birinci")};
  const PdfRunList second{PdfTextRun::Normal(u"Ikinci")};
  const std::vector<PdfListItemPtr> items{std::make_shared<PdfListItem>(&first, std::nullopt, u"m1"),
                                          std::make_shared<PdfListItem>(&second, std::nullopt, u"m2")};
  document.AddListBlock(
      std::make_shared<NumberedListBlock>(&items, 1, nullptr, std::nullopt, PdfAlign::Left));
}

TEST(TaggedList, AListStandsInItsItemsWithTheirMarkedLabelsAndBodies) {
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    PdfDocument document;
    AddList(document);
    const Page page(document, tagged);
    if (!tagged) {
      EXPECT_TRUE(page.Elements().empty());
      EXPECT_EQ(page.context.content.find("BDC"), std::string::npos) << page.context.content;
      continue;
    }
    const std::vector<Element> lists = page.ChildrenOf(page.section);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.front()->StructureType, u"L");
    const std::vector<Element> items = page.ChildrenOf(lists.front());
    ASSERT_EQ(items.size(), 2u);
    for (const Element& item : items) {
      EXPECT_EQ(item->StructureType, u"LI");
      const std::vector<Element> pieces = page.ChildrenOf(item);
      ASSERT_EQ(pieces.size(), 2u);
      EXPECT_EQ(pieces[0]->StructureType, u"Lbl");
      EXPECT_EQ(pieces[1]->StructureType, u"LBody");
      for (const Element& piece : pieces) EXPECT_TRUE(page.Marks(piece)) << page.context.content;
    }
  }
}

TEST(TaggedList, AListItemOfANoteMarksItsMarkerAndTextWithTheNotesIds) {
  PdfDocument document;
  document.ContinuedFlow([](PdfContentBuilder& content) { AddList(content.Document()); }, {}, {}, {}, false,
                         false);
  const Page page(document, true);
  std::size_t marked = 0;
  for (const Element& element : page.ChildrenOf(page.section)) {
    EXPECT_TRUE(page.Marks(element)) << page.context.content;
    ++marked;
  }
  // Each item's "Note" text and its "Lbl" marker.
  EXPECT_EQ(marked, 4u);
}

}  // namespace
}  // namespace marlune::pdf
