// Cover pages whose VML drawings stand on a canvas of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/controls/NativeCoverPages.h"
#include "convert/drawings/vml/NativeVmlCoverPages.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_vml_cover_pages_test {
namespace {

using testing::CapturingFlow;
using testing::RenderBody;

// These attributes are spliced in straight after an element name, so the string has to begin with
// a space. Each test that parses a fragment of its own puts them on that fragment's root.
const std::string kNamespaces = " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
                                "\" xmlns:v=\"urn:schemas-microsoft-com:vml\"";

// The text goes in as it is, without escaping, so it must not hold characters such as & or <.
std::string Paragraph(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// The gallery value "Cover Pages" is what marks this block as a cover. The content has to be
// block-level markup such as whole paragraphs, since it becomes the direct content of
// w:sdtContent.
std::string Cover(const std::string& content) {
  return "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
         "<w:sdtContent>" +
         content + "</w:sdtContent></w:sdt>";
}

// A paragraph holding one VML shape of the style, with the text box text
// given.
std::string Drawing(const std::string& style, const std::string& boxText = "",
                    const std::string& attributes = "fillcolor=\"red\" stroked=\"f\"") {
  // With no text the whole v:textbox element is left out, so the shape has no text box at all
  // instead of one with an empty paragraph.
  const std::string box =
      boxText.empty() ? ""
                      : "<v:textbox><w:txbxContent>" + Paragraph(boxText) + "</w:txbxContent></v:textbox>";
  return "<w:p><w:r><w:pict><v:rect style=\"" + style + "\" " + attributes + ">" + box +
         "</v:rect></w:pict></w:r></w:p>";
}

// The page size is in twentieths of a point: 12240 / 20 = 612 and 15840 / 20 = 792. The backdrop's
// size and the y conversion in the last test rely on these numbers, so they must change together.
// The section properties have to stay last in the body.
std::unique_ptr<word::WordDocument> Load(const std::string& body) {
  return word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + body +
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></w:body></w:document>"));
}

// It fills the 612 x 792pt page exactly, and its negative z-index puts it behind the text.
const std::string kBackdrop = "position:absolute;left:0;top:0;width:612pt;height:792pt;z-index:-10";

// An absolute position or an offset, in points or in percent, is enough to count as positioned. A
// size and a z-index alone are not, and neither is a relative position.
TEST(NativeVmlCoverPages, PositionedDrawingsMakeACover) {
  struct Case {
    const char* Name;
    std::string Style;
    bool Cover;
  } const cases[] = {
      {"absolute", "position:absolute;width:10pt;height:10pt", true},
      {"ABSOLUTE in any case", "POSITION:Absolute;width:10pt;height:10pt", true},
      {"a top offset", "top:5pt;width:10pt;height:10pt", true},
      {"a percentage offset", "mso-left-percent:100;width:10pt;height:10pt", true},
      {"z-index and size only", "z-index:5;width:10pt;height:10pt", false},
      {"relative", "position:relative;width:10pt;height:10pt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    pugi::xml_document xml;
    xml.load_string(("<w:sdtContent" + kNamespaces + ">" + Drawing(c.Style) + "</w:sdtContent>").c_str());
    EXPECT_EQ(HasNativeVmlCoverDrawing(xml.document_element()), c.Cover);
  }
}

// A paragraph may be left out of the flow only if it has a positioned drawing and nothing visible
// of its own. Text inside the drawing's text box and blank runs do not count as its own, because
// leaving the paragraph out loses nothing there.
TEST(NativeVmlCoverPages, OnlyParagraphsWholeOnTheCanvasAreLeftOut) {
  const std::string rect = "<v:rect style=\"position:absolute;width:10pt;height:10pt\"/>";
  // The same markup serves two rows that differ only in where it stands. Inside mc:Choice it is
  // another form of the VML in the fallback and is ignored; in a run of its own it is a picture
  // that would be lost.
  const std::string drawing = "<w:drawing><wp:inline/></w:drawing>";
  struct Case {
    const char* Name;
    std::string Runs;
    bool CanvasOnly;
  } const cases[] = {
      {"a drawing", "<w:r><w:pict>" + rect + "</w:pict></w:r>", true},
      {"text in its text box",
       "<w:r><w:pict><v:rect style=\"position:absolute;width:10pt;height:10pt\">"
       "<v:textbox><w:txbxContent><w:p><w:r><w:t>İç</w:t></w:r></w:p></w:txbxContent>"
       "</v:textbox></v:rect></w:pict></w:r>",
       true},
      {"text of its own", "<w:r><w:t>Dış</w:t></w:r><w:r><w:pict>" + rect + "</w:pict></w:r>", false},
      {"blank text of its own",
       "<w:r><w:t xml:space=\"preserve\"> </w:t></w:r><w:r><w:pict>" + rect + "</w:pict></w:r>", true},
      {"a DrawingML copy of the drawing",
       "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">" + drawing +
           "</mc:Choice><mc:Fallback><w:pict>" + rect + "</w:pict></mc:Fallback></mc:AlternateContent></w:r>",
       true},
      {"a picture of its own", "<w:r>" + drawing + "</w:r><w:r><w:pict>" + rect + "</w:pict></w:r>", false},
      {"no positioned drawing", "<w:r><w:pict><v:rect style=\"width:10pt;height:10pt\"/></w:pict></w:r>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    pugi::xml_document xml;
    xml.load_string(("<w:p" + kNamespaces +
                     " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                     "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">" +
                     c.Runs + "</w:p>")
                        .c_str());
    EXPECT_EQ(IsNativeCanvasOnlyVmlParagraph(xml.document_element()), c.CanvasOnly);
  }
}

// Each row is rendered into a capturing flow instead of a PDF, so the test can see both what went
// to the canvas and which paragraphs were still written. A text found in both places would be
// drawn twice.
TEST(NativeVmlCoverPages, TheCoversDrawingIsDrawnOnceOnItsCanvas) {
  struct Case {
    const char* Name;
    std::string Content;
    bool Canvas;
    std::vector<std::u16string> Paragraphs;
  };
  const std::string front = "position:absolute;left:72pt;top:72pt;width:200pt;height:50pt;z-index:3";
  // The last row's box starts at 700pt on a page 612pt wide, so it lies wholly past the right
  // edge. It is positioned, yet it yields no canvas, and dropping its paragraph would lose the
  // text.
  const std::vector<Case> cases = {
      // The paragraph carrying the drawing and its text box is not written
      // again; the cover's own text is.
      {"a drawn cover", Drawing(kBackdrop) + Drawing(front, "Başlık") + Paragraph("Kapak"), true, {u"Kapak"}},
      // Text of its own beside the drawing keeps the paragraph.
      {"text beside the drawing",
       "<w:p><w:r><w:t>Yanında</w:t></w:r><w:r><w:pict><v:rect style=\"" + front +
           "\" fillcolor=\"red\"/></w:pict></w:r></w:p>",
       true,
       {u"Yanında"}},
      // Without a positioned drawing the content is written as it stands.
      {"no cover drawing", Drawing("width:10pt;height:10pt") + Paragraph("Kapak"), false, {u"Kapak"}},
      // A drawing that draws nothing keeps its paragraph for the flow.
      {"nothing drawn",
       Drawing("position:absolute;left:700pt;top:0;width:10pt;height:10pt", "Dışarıda") + Paragraph("Kapak"),
       false,
       {u"Kapak"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The body paragraph after the cover gives every row a known last paragraph, which is checked
    // apart from the cover's own.
    auto document = Load(Cover(c.Content) + Paragraph("Gövde"));
    WordPdfExportOptions options;
    CapturingFlow flow;
    RenderBody(*document, flow, &options);
    const auto& calls = flow.Recorder.Calls;
    EXPECT_EQ(flow.Canvases.size(), c.Canvas ? 1u : 0u);
    // The canvas has to be the first call, before any paragraph of the cover, since this cover
    // opens the document.
    if (c.Canvas) {
      EXPECT_EQ(calls.front(), "Canvas");
    }
    std::vector<std::u16string> texts;
    // This takes all paragraphs but the last. Writing i + 1 < size instead of i < size - 1 keeps
    // the unsigned count from wrapping when nothing was captured.
    for (std::size_t i = 0; i + 1 < flow.Paragraphs.size(); ++i) texts.push_back(flow.Text(i));
    if (!c.Canvas) {
      // The flow road keeps the text box text of the unplaced drawing.
      std::erase_if(texts, [](const std::u16string& text) { return text != u"Kapak"; });
    }
    EXPECT_EQ(texts, c.Paragraphs);
    EXPECT_EQ(flow.Text(flow.Paragraphs.size() - 1), u"Gövde");
    // The break is expected in every row, with or without a canvas: the body does not share the
    // cover's page either way.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PageBreak"), calls.end());
  }
}

// The drawings come in the order 4, -10, -3. The two negative ones are gathered into a single
// behind-text item and sorted, which leaves two items on the canvas: that group first, then the
// drawing of z-index 4.
TEST(NativeVmlCoverPages, DrawingsOfANegativeZIndexStandBehindTheText) {
  auto document = Load(Cover(
      Drawing("position:absolute;left:72pt;top:72pt;width:20pt;height:20pt;z-index:4") + Drawing(kBackdrop) +
      Drawing("position:absolute;left:0;top:0;width:20pt;height:20pt;z-index:-3")));
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Canvases.size(), 1u);
  const auto& items = flow.Canvases[0]->Items();
  ASSERT_EQ(items.size(), 2u);
  // The kind is asserted before the cast because static_cast checks nothing; a wrong kind must end
  // the test here.
  ASSERT_EQ(items[0]->Kind(), pdf::PdfCanvasItemKind::BehindText);
  const auto& behind = static_cast<const pdf::PdfCanvasBehindTextItem&>(*items[0]);
  // The group takes the lowest z-index of its members as its key: of -10 and -3 that is -10.
  EXPECT_EQ(behind.OrderKey(), -10);
  ASSERT_EQ(behind.Items().size(), 2u);
  // The width tells the members apart: 612 is the backdrop and 20 the small box.
  const auto width = [](const pdf::PdfCanvasItemPtr& item) {
    return static_cast<const pdf::PdfCanvasShapeItem&>(*item).Shape().Shape().Width();
  };
  EXPECT_EQ(width(behind.Items()[0]), 612) << "the lower z-index first";
  EXPECT_EQ(width(behind.Items()[1]), 20);
  EXPECT_EQ(items[1]->Kind(), pdf::PdfCanvasItemKind::Shape);
  // The left offset identifies the drawing, as the box of z-index -3 is also 20pt wide but stands
  // at 0.
  EXPECT_EQ(items[1]->X(), 72);
}

TEST(NativeVmlCoverPages, ACoverOfDrawingsOnlyIsAPageOfItsOwn) {
  // The saved file is read back with outside tools, so the test is skipped where they are not
  // installed.
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext missing";
  // Every paragraph of the cover is drawn on its canvas; the body still
  // starts on the next page, and the cover is painted on the first.
  auto document =
      Load(Cover(Drawing(kBackdrop, "", "fillcolor=\"#00ff00\" stroked=\"f\"") +
                 Drawing("position:absolute;left:100pt;top:100pt;width:300pt;height:60pt;z-index:2", "Kapak",
                         "filled=\"f\" stroked=\"f\"")) +
           Paragraph("Gövde"));
  const std::string path = testing::SavePdfToTempFile(*document, "cover-drawings-only.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  // The count is asserted because both pages are indexed below.
  ASSERT_EQ(pages.size(), 2u);
  // In a page's content stream rg sets the fill colour with components from 0 to 1, so #00ff00 is
  // written as 0 1 0. Its absence from the second page shows that the backdrop is not repeated
  // behind the body.
  EXPECT_NE(pages[0].find("0 1 0 rg"), std::string::npos);
  EXPECT_EQ(pages[1].find("0 1 0 rg"), std::string::npos);
  const std::vector<testing::WordBox> words = testing::WordBoxes(path);
  // Pages are counted from 0 here, so the title belongs on page 0 and the body text on page 1.
  const testing::WordBox& title = testing::BoxOf(words, "Kapak");
  EXPECT_EQ(title.Page, 0);
  EXPECT_GE(title.X1, 100);
  EXPECT_GE(title.Y1, 100);
  EXPECT_EQ(testing::BoxOf(words, "Gövde").Page, 1);
}

// The question is whether anything visible precedes the cover on the page where it would begin. A
// page break or a section break to a new page clears what came before it, while a continuous
// section break does not. Order within a run matters too: text then break gives false, break then
// text gives true.
TEST(NativeVmlCoverPages, WhatStandsBeforeACoverOnItsPage) {
  struct Case {
    const char* Name;
    std::string Before;
    bool Content;
  } const cases[] = {
      {"nothing", "", false},
      {"empty paragraphs and a bookmark", "<w:p/><w:bookmarkStart w:id=\"0\" w:name=\"b\"/><w:p/>", false},
      {"text", Paragraph("Önce") + "<w:p/>", true},
      {"a table", "<w:tbl><w:tr><w:tc>" + Paragraph("A") + "</w:tc></w:tr></w:tbl>", true},
      {"a page break after the text", "<w:p><w:r><w:t>Önce</w:t><w:br w:type=\"page\"/></w:r></w:p><w:p/>",
       false},
      {"text after a page break", "<w:p><w:r><w:br w:type=\"page\"/><w:t>Önce</w:t></w:r></w:p>", true},
      {"a section break to a new page", "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>Önce</w:t></w:r></w:p>",
       false},
      {"a continuous section break",
       "<w:p><w:pPr><w:sectPr><w:type w:val=\"continuous\"/></w:sectPr></w:pPr>"
       "<w:r><w:t>Önce</w:t></w:r></w:p>",
       true},
      {"text before a page break paragraph",
       Paragraph("Önce") + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    pugi::xml_document xml;
    xml.load_string(
        ("<w:body" + kNamespaces + ">" + c.Before + Cover(Drawing(kBackdrop)) + "</w:body>").c_str());
    // The cover is looked up by name because the number of siblings before it differs from row to
    // row.
    const pugi::xml_node sdt = core::ooxml::FirstChild(xml.document_element(), core::ooxml::names::w::sdt);
    EXPECT_EQ(HasNativeStructuredBlockContentBefore(sdt), c.Content);
  }
}

// A cover drawn over body text already on its page is moved to a new page, with a warning. Where
// no text would be hidden, or the cover already has its own page, it stays put and no warning is
// given.
TEST(NativeVmlCoverPages, ACoverHidesNoBodyTextOnItsPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext missing";
  // An opaque blue box in front of the text where the body's first lines
  // stand, over a green backdrop behind the text.
  const double left = 72, top = 72, right = 372, bottom = 272;
  // This is the same rectangle as the four edges above: 72 + 300 = 372 and 72 + 200 = 272. The
  // overlap check uses the edges, so change both together.
  const std::string box = "position:absolute;left:72pt;top:72pt;width:300pt;height:200pt;z-index:2";
  const std::string front = Drawing(kBackdrop, "", "fillcolor=\"#00ff00\" stroked=\"f\"") +
                            Drawing(box, "", "fillcolor=\"#0000ff\" stroked=\"t\"");
  std::string text;
  // The lines must reach into the box but still fit on one page, since the expected page numbers
  // allow for a single page before a moved cover.
  for (int i = 0; i < 12; ++i) text += Paragraph("Önce satır " + std::to_string(i));
  // Moved stands for the warning, not for the page number: with an explicit page break the cover
  // is on page 1 without having been moved. CoverPage counts from 0.
  struct Case {
    const char* Name;
    std::string Before;
    std::string Cover;
    bool Moved;
    int CoverPage;
  } const cases[] = {
      {"body text before the cover", text, front, true, 1},
      {"only an empty paragraph before it", "<w:p/>", front, false, 0},
      {"its own page already", text + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>", front, false, 1},
      // A backdrop behind the text hides none of it.
      {"a backdrop only", text, Drawing(kBackdrop, "", "fillcolor=\"#00ff00\" stroked=\"f\""), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = Load(c.Before + Cover(c.Cover) + Paragraph("Sonra"));
    WordPdfExportOptions options;
    CapturingFlow flow;
    RenderBody(*document, flow, &options);
    // Other warnings may be present, so only those of this code are counted, and a move must be
    // reported exactly once.
    const auto moved =
        std::count_if(options.ExportWarnings.begin(), options.ExportWarnings.end(),
                      [](const auto& warning) { return warning.Code() == "native-cover-page-new-page"; });
    EXPECT_EQ(moved, c.Moved ? 1 : 0);
    const std::string path = testing::SavePdfToTempFile(*document, "cover-after-text.pdf");
    const std::vector<std::string> pages = testing::PageContents(path);
    // The pages are those before the cover, the cover itself and the one with the closing text: a
    // cover on page 1 makes 3.
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.CoverPage) + 2);
    for (std::size_t page = 0; page < pages.size(); ++page)
      EXPECT_EQ(pages[page].find("0 1 0 rg") != std::string::npos, static_cast<int>(page) == c.CoverPage)
          << "backdrop on page " << page;
    const std::vector<testing::WordBox> words = testing::WordBoxes(path);
    EXPECT_EQ(testing::BoxOf(words, "Sonra").Page, c.CoverPage + 1);
    for (const testing::WordBox& word : words) {
      if (word.Page != c.CoverPage) continue;
      // Word boxes count y up from the page's bottom.
      const double wordTop = 792 - word.Y2, wordBottom = 792 - word.Y1;
      // Two rectangles overlap when each begins before the other ends on both axes; merely
      // touching edges do not count. A word with Y1 700 and Y2 712 has its top at 80 and its
      // bottom at 92, so it falls between 72 and 272.
      const bool inside = word.X2 > left && word.X1 < right && wordBottom > top && wordTop < bottom;
      // The row with only a backdrop is exempt, because its text rightly shares the cover's page
      // and nothing stands in front of it.
      EXPECT_FALSE(c.Cover == front && inside) << word.Text << " under the box";
    }
  }
}

}  // namespace
}  // namespace native_vml_cover_pages_test
}  // namespace marlune::convert
