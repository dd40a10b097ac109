// Notes and continued stories on tagged pages: their text registers as
// "Note" text, a list marker as "Lbl", a described picture as a figure the
// picture is drawn under, and a planned table stands in a "Note" of its
// own, all under the current structure element.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../images/ImageTestSupport.h"
#include "pdf/layout/TaggedPageFixture.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace tagged_note_area_test {
namespace {

using taggedpagetest::Element;
using taggedpagetest::TaggedPage;
using Build = std::function<void(PdfContentBuilder&)>;

// The picture is encoded on the first call and kept in a static, so the returned reference stays
// valid and the picture cases draw the same bytes.
const core::images::ImageBytes& Picture() {
  static const core::images::ImageBytes picture = [] {
    imagetest::fx::PngSpec spec;
    spec.Samples = {1, 2, 3};
    return imagetest::Shared(imagetest::fx::Png(spec));
  }();
  return picture;
}

PdfBlockPtr Paragraph(const std::u16string& text) {
  const PdfRunList runs{PdfTextRun::Normal(text)};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
}

void AddParagraph(PdfContentBuilder& content) {
  content.Document().AddBlock(Paragraph(u"Not metni"));
}

void AddList(PdfContentBuilder& content) {
  const PdfRunList runs{PdfTextRun::Normal(u"Madde")};
  const std::vector<PdfListItemPtr> items{std::make_shared<PdfListItem>(&runs, std::nullopt, u"m1")};
  content.Document().AddListBlock(
      std::make_shared<NumberedListBlock>(&items, 1, nullptr, std::nullopt, PdfAlign::Left));
}

Build AddPicture(std::optional<std::u16string> alternativeText) {
  // Captures by value because the returned function runs after AddPicture has ended, when a
  // reference to its parameter would dangle.
  return [alternativeText](PdfContentBuilder& content) {
    PdfImageRequest request;
    request.AltText = alternativeText;
    content.Document().AddImage(Picture(), imagetest::Points(40), imagetest::Points(20), request);
  };
}

void AddTable(PdfContentBuilder& content) {
  content.Document().AddTableBlock(tabletest::TextTable({{u"A", u"B"}}));
}

void AddRule(PdfContentBuilder& content) {
  content.Document().AddBlock(std::make_shared<HorizontalRuleBlock>(nullptr));
}

TEST(TaggedNoteArea, ContinuedStoriesRegisterTheirContentUnderTheCurrentElement) {
  struct Case {
    const char* Name;
    Build Body;
    // The structure types expected directly under the section, in order, so a list item's text
    // comes before its marker. An empty list means that the content is drawn without adding an
    // element there.
    std::vector<std::u16string> Types;
  };
  const std::vector<Case> cases{
      {"paragraph", AddParagraph, {u"Note"}},
      {"list item and its marker", AddList, {u"Note", u"Lbl"}},
      {"described picture", AddPicture(u"Logo"), {u"Figure"}},
      {"picture without a description", AddPicture(std::nullopt), {}},
      {"table", AddTable, {u"Note"}},
      {"rule", AddRule, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    // The same body is also laid out untagged, which shows that elements come from tagging and not
    // from the content alone.
    for (const bool tagged : {false, true}) {
      SCOPED_TRACE(tagged);
      PdfDocument document;
      document.ContinuedFlow(test.Body, {}, {}, {}, false, false);
      const TaggedPage page(document, tagged);
      if (!tagged) {
        EXPECT_TRUE(page.Elements().empty());
        continue;
      }
      EXPECT_EQ(page.SectionChildren(), test.Types);
      // A described picture's drawing carries its figure's marked-content id.
      Element figure;
      // The figure stays empty when no element has that type, and the pictures are then expected
      // to carry no marked-content id.
      for (const Element& element : page.Elements())
        if (element->StructureType == u"Figure") figure = element;
      for (const PdfWriter::PageImage& image : page.context.currentPage->Images)
        EXPECT_EQ(image.MarkedContentId, figure ? figure->MarkedContentId : std::nullopt);
    }
  }
}

TEST(TaggedNoteArea, AFootnoteAtThePageFootRegistersItsTextAsNoteText) {
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    PdfDocument document;
    const auto note = document.DefineFootnote(AddParagraph);
    const PdfRunList runs{PdfTextRun::Normal(u"Metin"),
                          PdfTextRun::Normal(u"1")->WithFootnoteReference(note)};
    document.AddBlock(std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr));
    TaggedPage page(document, tagged);
    // The note must be waiting on the page before the flush. Otherwise the untagged run would find
    // no elements simply because there was no note to draw.
    ASSERT_FALSE(page.context.footnotes.PageFootnotes.empty());
    // Elements are collected only after this call, since drawing the waiting notes is what
    // registers their text.
    FlushPageFootnotes(page.context);
    // Filtered by type because the paragraph citing the note may register elements of its own.
    std::vector<Element> notes;
    for (const Element& element : page.Elements())
      if (element->StructureType == u"Note") notes.push_back(element);
    // The untagged run ends here, as the checks below read the first note element and need one to
    // exist.
    if (!tagged) {
      EXPECT_TRUE(page.Elements().empty());
      continue;
    }
    // Stops the test on any other count, so that front() is not called on an empty list.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front()->Parent, page.section);
    // The key is the address of the note's own first block, so the element belongs to the block
    // held by the definition and not to a copy made for layout.
    EXPECT_EQ(notes.front()->Key, note->Blocks().front().get());
  }
}

}  // namespace
}  // namespace tagged_note_area_test
}  // namespace marlune::pdf
