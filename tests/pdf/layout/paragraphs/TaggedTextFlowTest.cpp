// Paragraphs and headings on tagged pages: each slice registers its
// structure element and marks its text with the element's marked-content
// id; links, inline fields and inline figures of the text name the element.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../images/ImageTestSupport.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/pages/PdfContentScans.h"

namespace marlune::pdf {
namespace tagged_text_flow_test {
namespace {

using imagetest::Points;

// The untagged variant leaves the mode at its default, so the untagged expectations below also
// depend on that default writing no structure.
PdfCreateOptionsPtr Options(bool tagged) {
  auto options = std::make_shared<PdfCreateOptions>();
  if (tagged) options->TaggedStructureMode = PdfTaggedStructureMode::CatalogMarkers;
  return options;
}

// Returns the concrete type rather than PdfBlockPtr so that a test can chain WithStructureType
// onto the result.
std::shared_ptr<RichParagraphBlock> Paragraph(PdfRunList runs) {
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
}

std::shared_ptr<RichParagraphBlock> Paragraph(const std::u16string& text) {
  return Paragraph(PdfRunList{PdfTextRun::Normal(text)});
}

// The level alone decides the expected structure type, H2 for 2 and H9 for 9; the text is the same
// for each heading. A uri makes the heading a link.
PdfBlockPtr Heading(int level, std::optional<std::u16string> uri = std::nullopt) {
  return std::make_shared<HeadingBlock>(level, u"Baslik", PdfAlign::Left, std::nullopt, std::move(uri),
                                        std::nullopt, std::nullopt, nullptr);
}

// Runs the layout once on construction and keeps the result, so a test can compare the page's
// records with the bytes painted for it. Page content is read back through the result's
// ContentStore, and a page number out of range throws instead of reading past the list.
struct Laid {
  Laid(const PdfBlockList& blocks, bool tagged) : result(LayoutBlocks(blocks, Options(tagged), {})) {}
  std::string Content(std::size_t page) {
    return result.ContentStore->ReadBytes(result.Pages.at(page).Content);
  }
  // The order is that of registration on the page, the same order that StructElementIndex counts
  // in.
  std::vector<std::u16string> Types(std::size_t page) const {
    std::vector<std::u16string> types;
    for (const auto& element : result.Pages.at(page).StructElements) types.push_back(element->StructureType);
    return types;
  }
  PdfWriter::LayoutResult result;
};

// The text between the sequence of the id and its end: one text object.
std::string MarkedText(const std::string& content, const std::string& tag, std::int32_t id) {
  // For tag H2 and id 1 this looks for "/H2 <</MCID 1>> BDC". The text returned runs to the first
  // EMC after it, and a missing sequence yields a marker string that fails the BT and ET checks
  // and shows up in their messages.
  const std::string begin = "/" + tag + " <</MCID " + std::to_string(id) + ">> BDC\n";
  const std::size_t start = content.find(begin);
  if (start == std::string::npos) return "(no sequence)";
  const std::size_t end = content.find("EMC\n", start);
  return content.substr(start + begin.size(), end - start - begin.size());
}

TEST(TaggedTextFlow, ParagraphsAndHeadingsMarkTheirTextUnderTheirElements) {
  const PdfBlockList blocks{Paragraph(u"Birinci paragraf"), Heading(2),
                            Paragraph(u"Kaynak")->WithStructureType(u"Reference"), Heading(9)};
  // The same blocks are laid out both ways, so the untagged pass proves that elements and marks
  // come from the option and not from the blocks.
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    Laid laid(blocks, tagged);
    ASSERT_EQ(laid.result.Pages.size(), 1u);
    const std::string content = laid.Content(0);
    if (!tagged) {
      EXPECT_TRUE(laid.result.Pages[0].StructElements.empty());
      EXPECT_EQ(content.find("BDC"), std::string::npos) << content;
      continue;
    }
    EXPECT_EQ(laid.Types(0), (std::vector<std::u16string>{u"P", u"H2", u"Reference", u"H9"}));
    const auto& elements = laid.result.Pages[0].StructElements;
    // Each block fits on the page and none is a container, so block index, element index and
    // marked-content id are the same number. The element's Key is the address of the block it came
    // from.
    for (std::size_t i = 0; i < elements.size(); ++i) {
      EXPECT_EQ(elements[i]->MarkedContentId, static_cast<std::int32_t>(i));
      EXPECT_EQ(elements[i]->Key, blocks[i].get());
    }
    EXPECT_EQ(PdfWriter::ExtractMarkedContentIds(content), (std::vector<std::int32_t>{0, 1, 2, 3}));
    const char* tags[] = {"P", "H2", "Reference", "H9"};
    for (std::int32_t i = 0; i < 4; ++i) {
      const std::string text = MarkedText(content, tags[i], i);
      EXPECT_TRUE(text.starts_with("BT\n")) << tags[i] << ": " << text;
      EXPECT_TRUE(text.ends_with("ET\n")) << tags[i] << ": " << text;
      // The search starts at 1 to step over the BT that opens the text; a second one would mean
      // the text was broken into several objects.
      EXPECT_EQ(text.find("BT\n", 1), std::string::npos) << "one text object: " << text;
    }
  }
}

TEST(TaggedTextFlow, TextInSemanticGroupsStandsInTheirContainers) {
  const PdfBlockList inner{Paragraph(u"Alinti")};
  const PdfBlockList outer{Heading(1), std::make_shared<SemanticBlock>(u"BlockQuote", &inner)};
  const PdfBlockList blocks{Paragraph(u"Giris"), std::make_shared<SemanticBlock>(u"Sect", &outer)};
  Laid laid(blocks, true);
  // A container registers before its contents, so the list reads as a walk from the outside in:
  // Sect, then its H1, then the BlockQuote and the paragraph within it.
  EXPECT_EQ(laid.Types(0), (std::vector<std::u16string>{u"P", u"Sect", u"H1", u"BlockQuote", u"P"}));
  const auto& elements = laid.result.Pages.at(0).StructElements;
  EXPECT_FALSE(elements[0]->Parent);
  EXPECT_FALSE(elements[1]->Parent);
  EXPECT_EQ(elements[2]->Parent, elements[1]);
  EXPECT_EQ(elements[3]->Parent, elements[1]);
  EXPECT_EQ(elements[4]->Parent, elements[3]);
  // Containers mark no content of their own.
  EXPECT_FALSE(elements[1]->MarkedContentId);
  // Ids count only elements that mark content: the first paragraph has 0, the H1 has 1 and this
  // paragraph has 2, although it stands at index 4.
  EXPECT_EQ(elements[4]->MarkedContentId, 2);
}

TEST(TaggedTextFlow, EachPageOfASplitParagraphHoldsAnElementOfItsOwn) {
  std::u16string text;
  // At the default leading of 1.4 × 11 = 15.4 points, 80 lines need 1232 points: more than one
  // page body of 648 points, less than two.
  for (int i = 0; i < 80; ++i) text += u"Satir\n";
  const PdfBlockList blocks{Paragraph(text)};
  Laid laid(blocks, true);
  ASSERT_EQ(laid.result.Pages.size(), 2u);
  for (std::size_t page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    ASSERT_EQ(laid.Types(page), std::vector<std::u16string>{u"P"});
    // Ids are numbered per page, so the second slice starts at 0 again instead of continuing from
    // the first.
    EXPECT_EQ(laid.result.Pages[page].StructElements[0]->MarkedContentId, 0);
    EXPECT_EQ(PdfWriter::ExtractMarkedContentIds(laid.Content(page)), std::vector<std::int32_t>{0});
  }
}

TEST(TaggedTextFlow, LinksOfMarkedTextNameTheirElement) {
  const PdfBlockList blocks{
      Paragraph(PdfRunList{PdfTextRun::Normal(u"Bkz. "), PdfTextRun::Link(u"site", u"https://example.com")}),
      Heading(1, u"https://example.org")};
  // Link annotations exist in both modes; tagging only adds the index of the element they belong
  // to, 0 for the paragraph and 1 for the heading.
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    Laid laid(blocks, tagged);
    const auto& links = laid.result.Pages.at(0).Annotations;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Uri, u"https://example.com");
    EXPECT_EQ(links[0].StructElementIndex, tagged ? std::optional<std::int32_t>(0) : std::nullopt);
    EXPECT_EQ(links[1].Uri, u"https://example.org");
    EXPECT_EQ(links[1].StructElementIndex, tagged ? std::optional<std::int32_t>(1) : std::nullopt);
  }
}

TEST(TaggedTextFlow, InlineFiguresOfMarkedTextRegisterUnderIt) {
  imagetest::fx::PngSpec spec;
  spec.Samples = {0, 0, 0};
  auto style = std::make_shared<PdfImageStyle>();
  style->SetAltText(u"Logo");
  const auto picture = std::make_shared<const PdfInlineImage>(
      imagetest::Shared(imagetest::fx::Png(spec)), Points(20), Points(10), style, Points(0), std::nullopt);
  PdfInlineBox::Settings swatch;
  swatch.Fill = core::OfficeColor(200, 30, 30, 255);
  // The dotless i lies outside Latin-1. The content check below expects the text as UTF-16 in hex:
  // the mark FEFF, then 004B for K and 0131 for the dotless i.
  swatch.AltText = u"K\u0131rm\u0131z\u0131";
  const auto box = std::make_shared<const PdfInlineBox>(Points(8), Points(8), Points(0), swatch);
  const auto metric = PdfTextRun::Normal(u"");
  const PdfBlockList blocks{
      Paragraph(PdfRunList{PdfTextRun::Normal(u"Resim "), PdfTextRun::Inline(picture, metric),
                           PdfTextRun::Normal(u" ve kutu "), PdfTextRun::Inline(box, metric)})};
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    Laid laid(blocks, tagged);
    const PdfWriter::Page& page = laid.result.Pages.at(0);
    const std::string content = laid.Content(0);
    // Only the picture becomes a page image. The box is painted in the page content, so its figure
    // is looked for there.
    ASSERT_EQ(page.Images.size(), 1u);
    const PdfWriter::PageImage& image = page.Images[0];
    // Without tagging the box still carries its alternate text in a Figure sequence, but no id
    // ties either figure to a structure element.
    if (!tagged) {
      EXPECT_FALSE(image.MarkedContentId);
      EXPECT_NE(content.find("/Figure << /Alt <FEFF004B0131"), std::string::npos) << content;
      EXPECT_EQ(content.find("/MCID"), std::string::npos) << content;
      continue;
    }
    // The paragraph's element takes id 0, the figures 1 and 2 in paint order.
    EXPECT_EQ(laid.Types(0), (std::vector<std::u16string>{u"P", u"Figure", u"Figure"}));
    const auto& elements = page.StructElements;
    EXPECT_EQ(elements[1]->Parent, elements[0]);
    EXPECT_EQ(elements[2]->Parent, elements[0]);
    EXPECT_EQ(elements[1]->Attributes.AlternateText, u"Logo");
    // Id and index agree here because the paragraph and both figures all mark content; a container
    // ahead of them would move the index but not the id.
    EXPECT_EQ(image.MarkedContentId, 1);
    EXPECT_EQ(image.StructElementIndex, 1);
    EXPECT_EQ(elements[2]->MarkedContentId, 2);
    EXPECT_NE(content.find(" /MCID 2 >> BDC\n"), std::string::npos) << content;
    // The paragraph's sequence must open before the box's, matching the order in which the ids
    // were given out.
    EXPECT_LT(content.find("/P <</MCID 0>> BDC"), content.find(" /MCID 2 >> BDC")) << content;
  }
}

}  // namespace
}  // namespace tagged_text_flow_test
}  // namespace marlune::pdf
