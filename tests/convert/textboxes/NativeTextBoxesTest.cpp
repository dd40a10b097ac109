/*
 * Renders paragraphs that mix text boxes with text, pictures, equations and note references, and
 * checks the order, style and limits of the blocks that result. Small builders write the markup
 * and are meant to be nested: BoxParagraph gives a paragraph for Box, and Box gives a run to put
 * into a body paragraph. The first tests render into a CapturingFlow, which records the calls and
 * styles. The TextBoxPdf tests save a real PDF and read word positions back, with y growing
 * upwards, so a larger Y stands higher on the page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "../CapturingFlow.h"
#include "../PdfFixture.h"
#include "../StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/paragraphs/NativeParagraphRendering.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/textboxes/NativeMixedTextBoxContent.h"
#include "convert/textboxes/NativeMixedTextBoxRuns.h"
#include "convert/textboxes/NativeMixedTextBoxes.h"
#include "convert/textboxes/NativeTextBoxPanels.h"
#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::RenderBody;

// Starts with a space so that it can follow an element name directly. Every drawing declares the
// prefixes it uses on its own placement element.
const std::string kDrawingNamespaces =
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";

// The text goes in unescaped, so it must not contain markup characters. Preserving space matters
// for pieces such as " two", whose leading blank separates words.
std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// A run holding a DrawingML text box of the content paragraphs; anchored
// with the alignment when one is given, else inline. It grows with its text
// unless told to keep its height.
std::string Box(const std::string& content, const std::string& align = "", long width = 1270000,
                const std::string& fill = "", long height = 254000, bool grows = true) {
  // Sizes are in EMU, 12700 to the point: the default box is 100 pt wide and 20 pt high. The
  // alignment is written as given, blanks included, which lets a test check that they are ignored.
  const std::string placement = align.empty()
                                    ? "<wp:inline" + kDrawingNamespaces + ">"
                                    : "<wp:anchor" + kDrawingNamespaces +
                                          " relativeHeight=\"5\"><wp:positionH relativeFrom=\"margin\">"
                                          "<wp:align>" +
                                          align + "</wp:align></wp:positionH>";
  return "<w:r><w:drawing>" + placement + "<wp:extent cx=\"" + std::to_string(width) + "\" cy=\"" +
         std::to_string(height) + "\"/><a:graphic><a:graphicData><wps:wsp><wps:spPr>" + fill +
         "</wps:spPr><wps:txbx><w:txbxContent>" + content + "</w:txbxContent></wps:txbx><wps:bodyPr>" +
         (grows ? "<a:spAutoFit/>" : "<a:noAutofit/>") +
         "</wps:bodyPr></wps:wsp>"
         "</a:graphicData></a:graphic>" +
         (align.empty() ? "</wp:inline>" : "</wp:anchor>") + "</w:drawing></w:r>";
}

// The node belongs to the document's tree, so the document has to outlive it.
pugi::xml_node FirstParagraph(word::WordDocument& document) {
  return core::ooxml::FirstChild(document.BodyRoot(), core::ooxml::names::w::p);
}

std::string BoxParagraph(const std::string& text) {
  return "<w:p>" + Text(text) + "</w:p>";
}

// A box holding boxes down to the given depth, the innermost with text;
// none limits its width, so every level keeps room inside its paddings.
std::string NestedBoxes(int depth) {
  // The loop adds depth - 1 boxes, so a depth of 1 is plain text. Callers wrap the result in one
  // more Box, which makes the total equal to the depth.
  std::string content = BoxParagraph("deep");
  for (int level = 1; level < depth; ++level) content = "<w:p>" + Box(content, "", 0) + "</w:p>";
  return content;
}

// The paragraph's spacing, 240 / 20 = 12 before and 120 / 20 = 6 after, is taken off the pieces
// and sent once at each end. If the pieces kept it, it would appear again around the panel. The
// approximated layout is reported with one warning for the whole paragraph.
TEST(NativeTextBoxes, TextBoxAndTextKeepSourceOrderWithTheParagraphSpacingAround) {
  auto document =
      LoadWithStyles("", "<w:p><w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/></w:pPr>" +
                             Text("before") + Box(BoxParagraph("inside")) + Text("after") + "</w:p>");
  WordPdfExportOptions options;
  CapturingFlow flow;
  RenderBody(*document, flow, &options);
  EXPECT_EQ(flow.Recorder.Calls,
            (std::vector<std::string>{"Before 12", "Paragraph before 0", "Panel before 0",
                                      "Paragraph before 0", "After 6"}));
  ASSERT_EQ(flow.Paragraphs.size(), 2u);
  EXPECT_EQ(flow.Text(0), u"before");
  EXPECT_EQ(flow.Text(1), u"after");
  for (const auto& block : flow.Paragraphs) EXPECT_FALSE(block.Style->SpacingAfter()->Emu());
  ASSERT_EQ(options.ExportWarnings.size(), 1u);
  EXPECT_EQ(options.ExportWarnings[0].Code(), "native-mixed-text-box-layout-approximated");
  EXPECT_EQ(options.ExportWarnings[0].Source(), "body paragraph");
}

// Both paragraphs share a style with contextual spacing, so the 6 pt after the first one must
// vanish even though its last block is a panel and not text.
TEST(NativeTextBoxes, ContextualSpacingDropsTheSpacingAfterTheLastBlock) {
  const std::string style = testing::ParagraphStyle(
      "Tight", "", "<w:pPr><w:contextualSpacing/><w:spacing w:before=\"0\" w:after=\"120\"/></w:pPr>");
  auto document = LoadWithStyles(
      style, "<w:p><w:pPr><w:pStyle w:val=\"Tight\"/></w:pPr>" + Box(BoxParagraph("inside")) +
                 "</w:p><w:p><w:pPr><w:pStyle w:val=\"Tight\"/></w:pPr>" + Text("next") + "</w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  // Guards the two index accesses below.
  ASSERT_GE(flow.Recorder.Calls.size(), 2u);
  EXPECT_EQ(flow.Recorder.Calls[0], "Panel before 0");
  EXPECT_NE(flow.Recorder.Calls[1], "After 6");
}

// The box splits the paragraph into two text blocks. A marker repeated on the second would look
// like a new list item, so its text has to be exactly "two".
TEST(NativeTextBoxes, OnlyTheFirstTextPieceOfANumberedParagraphCarriesTheMarker) {
  auto document =
      LoadWithStyles("", "<w:p>" + Text("one") + Box(BoxParagraph("inside")) + Text("two") + "</w:p>");
  const word::WordParagraph paragraph(*document, FirstParagraph(*document));
  CapturingFlow flow;
  RenderNativeParagraph(flow, paragraph, nullptr, GetNativeDocumentDefaults(*document), nullptr, nullptr,
                        NativeListMarker{u"1.", 0});
  ASSERT_EQ(flow.Paragraphs.size(), 2u);
  EXPECT_EQ(flow.Text(0).substr(0, 2), u"1.");
  EXPECT_EQ(flow.Text(1), u"two");
}

// Each case varies one aspect of the box; border, paddings and spacing after stay the same for
// all. A width of 1270000 EMU gives a limit of 100 pt and a width of 0 gives none. A box of 63500
// EMU is 5 pt wide, less than its two side paddings of 6 pt, so the limit is raised to 48 to leave
// room for text. Only a literal colour becomes a background.
TEST(NativeTextBoxes, PanelStyleFollowsTheBox) {
  struct Case {
    const char* name;
    std::string align;
    long width;
    std::string fill;
    pdf::PdfAlign expectedAlign;
    std::optional<double> maxWidth;
    bool background;
  } const cases[] = {
      {"inline is centred", "", 1270000, "", pdf::PdfAlign::Center, 100, false},
      {"outside goes right", " outside ", 1270000, "", pdf::PdfAlign::Right, 100, false},
      {"inside goes left", "inside", 1270000, "", pdf::PdfAlign::Left, 100, false},
      {"no width, no limit", "right", 0, "", pdf::PdfAlign::Right, std::nullopt, false},
      {"a box too thin for its paddings keeps room", "right", 63500, "", pdf::PdfAlign::Right, 48, false},
      {"literal fill", "left", 1270000, "<a:solidFill><a:srgbClr val=\"FFEE00\"/></a:solidFill>",
       pdf::PdfAlign::Left, 100, true},
      {"scheme fill gives none", "left", 1270000, "<a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill>",
       pdf::PdfAlign::Left, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = LoadWithStyles("", "<w:p>" + Box(BoxParagraph("x"), c.align, c.width, c.fill) + "</w:p>");
    CapturingFlow flow;
    RenderBody(*document, flow);
    ASSERT_EQ(flow.Panels.size(), 1u);
    const pdf::PdfPanelStyle& style = *flow.Panels[0];
    EXPECT_EQ(style.Align(), c.expectedAlign);
    EXPECT_DOUBLE_EQ(style.BorderWidth().ToPoints(), 0.75);
    EXPECT_EQ(style.BorderColor, (core::OfficeColor{0, 0, 0, 255}));
    EXPECT_DOUBLE_EQ(style.PaddingX().ToPoints(), 6);
    EXPECT_DOUBLE_EQ(style.PaddingY().ToPoints(), 4);
    EXPECT_DOUBLE_EQ(style.SpacingAfter().ToPoints(), 6);
    // The limit is optional, so the presence check has to stop the test before the value is read.
    if (c.maxWidth) {
      ASSERT_TRUE(style.MaxWidth());
      EXPECT_DOUBLE_EQ(style.MaxWidth()->ToPoints(), *c.maxWidth);
    } else {
      EXPECT_FALSE(style.MaxWidth());
    }
    EXPECT_EQ(style.Background.has_value(), c.background);
    if (c.background) {
      EXPECT_EQ(*style.Background, (core::OfficeColor{0xFF, 0xEE, 0x00, 255}));
    }
  }
}

// The hiding property sits on the run that holds the drawing, not on the text inside the box, and
// has to suppress the whole panel.
TEST(NativeTextBoxes, AHiddenTextBoxIsNotDrawn) {
  auto document = LoadWithStyles(
      "", "<w:p>" + Text("shown") + "<w:r><w:rPr><w:vanish/></w:rPr><w:drawing><wp:inline" +
              kDrawingNamespaces + "><a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent>" +
              BoxParagraph("hidden") +
              "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></"
              "w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  EXPECT_TRUE(flow.Panels.empty());
}

// The second shape has no size, geometry or text. The first warning is the one about the
// approximated layout, so the shape's own warning is the second in the list.
TEST(NativeTextBoxes, ASiblingShapeThatCannotBeDrawnIsReported) {
  auto document = LoadWithStyles(
      "", "<w:p>" + Box(BoxParagraph("x")) + "<w:r><w:drawing><wp:inline" + kDrawingNamespaces +
              "><wp:extent cx=\"0\" cy=\"0\"/><a:graphic><a:graphicData><wps:wsp><wps:spPr/></wps:wsp>"
              "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>");
  WordPdfExportOptions options;
  CapturingFlow flow;
  RenderBody(*document, flow, &options);
  ASSERT_EQ(options.ExportWarnings.size(), 2u);
  EXPECT_EQ(options.ExportWarnings[1].Code(), "native-mixed-drawable-unsupported");
  EXPECT_EQ(options.ExportWarnings[1].Source(), "mixed text-box paragraph");
}

// The break at the end of the first paragraph would otherwise add an empty line: the result is a,
// one newline and b. The width is returned in EMU, as written in the markup.
TEST(NativeTextBoxes, PlainTextTrimsEachParagraphsTrailingBreaks) {
  auto document = LoadWithStyles(
      "", "<w:p>" + Box("<w:p>" + Text("a") + "<w:r><w:br/></w:r></w:p>" + BoxParagraph("b")) + "</w:p>");
  const auto box = FindNativeParagraphTextBox(word::WordParagraph(*document, FirstParagraph(*document)));
  ASSERT_TRUE(box);
  EXPECT_EQ(GetNativeTextBoxPlainText(box), u"a\nb");
  EXPECT_EQ(box->Width(), 1270000);
}

// Group boxes are counted by drawing and not by box, so one group with two boxes counts 1. As soon
// as a drawing also holds a box outside its group, it leaves the group count and only the free box
// is listed.
TEST(NativeTextBoxes, GroupTextBoxesAreDrawingsWhoseBoxesAllStandInGroups) {
  const std::string wpg = " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"";
  const std::string box =
      "<wps:wsp><wps:txbx><w:txbxContent>" + BoxParagraph("x") + "</w:txbxContent></wps:txbx></wps:wsp>";
  const auto drawing = [&](const std::string& graphic) {
    return "<w:drawing><wp:inline" + kDrawingNamespaces + wpg + "><a:graphic><a:graphicData>" + graphic +
           "</a:graphicData></a:graphic></wp:inline></w:drawing>";
  };
  struct Case {
    const char* name;
    std::string content;
    std::size_t boxes;
    std::size_t groupBoxes;
  } const cases[] = {
      {"a group of two boxes", drawing("<wpg:wgp>" + box + box + "</wpg:wgp>"), 0, 1},
      {"a box outside groups", drawing(box), 1, 0},
      {"a grouped and an ungrouped box", drawing("<wpg:wgp>" + box + "</wpg:wgp>" + box), 1, 0},
      {"two grouped drawings",
       drawing("<wpg:wgp>" + box + "</wpg:wgp>") + drawing("<wpg:wgp>" + box + "</wpg:wgp>"), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = LoadWithStyles("", "<w:p><w:r>" + c.content + "</w:r></w:p>");
    const pugi::xml_node paragraph = FirstParagraph(*document);
    // A view of the single run, so the counts cover what stands in that run.
    const word::WordParagraph run = word::WordParagraph::ForRun(
        *document, paragraph, core::ooxml::FirstChild(paragraph, core::ooxml::names::w::r));
    EXPECT_EQ(run.GetTextBoxes().size(), c.boxes);
    EXPECT_EQ(run.GetGroupTextBoxes().size(), c.groupBoxes);
  }
}

// A DrawingML group of one rectangle, inline or anchored behind the text
// at the page's top left.
std::string ShapeGroup(bool anchored) {
  // The group is 100 x 50 pt and its rectangle fills the left half. The child extent equals the
  // outer extent, so shapes inside are not scaled. When anchored, it sits 12700 EMU, or 1 pt, from
  // the page's left and top edges.
  const std::string namespaces =
      kDrawingNamespaces + " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"";
  const std::string placement =
      anchored ? "<wp:anchor" + namespaces +
                     " simplePos=\"0\" relativeHeight=\"5\" behindDoc=\"1\" locked=\"0\" "
                     "layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
                     "<wp:positionH relativeFrom=\"page\"><wp:posOffset>12700</wp:posOffset></wp:positionH>"
                     "<wp:positionV relativeFrom=\"page\"><wp:posOffset>12700</wp:posOffset></wp:positionV>"
               : "<wp:inline" + namespaces + ">";
  return "<w:r><w:drawing>" + placement + "<wp:extent cx=\"1270000\" cy=\"635000\"/>" +
         (anchored ? "<wp:wrapNone/>" : "") +
         "<wp:docPr id=\"1\" name=\"g\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"><wpg:wgp><wpg:grpSpPr>"
         "<a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" cy=\"635000\"/><a:chOff x=\"0\" y=\"0\"/>"
         "<a:chExt cx=\"1270000\" cy=\"635000\"/></a:xfrm></wpg:grpSpPr><wps:wsp><wps:spPr><a:xfrm>"
         "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"635000\" cy=\"635000\"/></a:xfrm><a:prstGeom prst=\"rect\"/>"
         "</wps:spPr><wps:bodyPr/></wps:wsp></wpg:wgp></a:graphicData></a:graphic>" +
         (anchored ? "</wp:anchor>" : "</wp:inline>") + "</w:drawing></w:r>";
}

// Its visible text is "xyz", which tests look for when the equation is shown as plain text.
const std::string kEquation =
    "<m:oMath "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t>xyz</m:t></m:r>"
    "</m:oMath>";

// Decides whether anything besides the boxes needs a line of the paragraph. Content that shows
// nothing does not count: hidden text, or a reference to note 7 when only note 1 exists. An inline
// group is drawn as its own block and does not count either, while a group behind the text needs a
// line to carry it.
TEST(NativeTextBoxes, OwnContentBesideTheBoxes) {
  const std::string note = "<w:footnote w:id=\"1\"><w:p>" + Text("n") + "</w:p></w:footnote>";
  struct Case {
    const char* name;
    std::string content;
    bool own;
  } const cases[] = {
      {"the box alone", "", false},
      {"text", Text("own"), true},
      {"hidden text", "<w:r><w:rPr><w:vanish/></w:rPr><w:t>own</w:t></w:r>", false},
      {"a reference to a note", "<w:r><w:footnoteReference w:id=\"1\"/></w:r>", true},
      {"a reference to no note", "<w:r><w:footnoteReference w:id=\"7\"/></w:r>", false},
      {"an inline group", ShapeGroup(false), false},
      {"a group behind the text", ShapeGroup(true), true},
      {"an equation", kEquation, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = word::fixture::LoadBody(
        "<w:p>" + Box(BoxParagraph("x")) + c.content + "</w:p>",
        {{"word/footnotes.xml", word::fixture::Story("footnotes", note), "footnotes", "rIdNotes"}});
    const word::WordParagraph paragraph(*document, FirstParagraph(*document));
    // A letter page in points.
    const pdf::PdfPageSize page(core::OfficeLength::FromPoints(612), core::OfficeLength::FromPoints(792));
    EXPECT_EQ(HasNativeMixedTextBoxOwnContent(paragraph, CollectNativeContentRuns(paragraph), page, nullptr),
              c.own);
  }
}

// A cancelled conversion stops in the paragraph's walk, before any block.
TEST(NativeTextBoxes, ACancelledTokenStopsTheMixedParagraph) {
  auto document =
      LoadWithStyles("", "<w:p>" + Text("before") + Box(BoxParagraph("x")) + kEquation + "</w:p>");
  const word::WordParagraph paragraph(*document, FirstParagraph(*document));
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  // Cancelled before the first call, so the walk meets a cancelled token from the start and the
  // outcome does not depend on timing.
  core::CancellationSource source;
  source.Cancel();
  const core::CancellationToken token = source.Token();
  EXPECT_THROW(GetNativeMixedTextBoxContentRuns(paragraph, runs, &token), core::OperationCanceledError);
  // The same call without a token succeeds, which shows that the exception comes from the token
  // and not from the content.
  EXPECT_EQ(GetNativeMixedTextBoxContentRuns(paragraph, runs).size(), 3u)
      << "without a token: text, box, equation";

  WordPdfExportOptions options;
  options.CancellationToken = token;
  CapturingFlow flow;
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  EXPECT_THROW(RenderNativeMixedTextBoxes(flow, paragraph, runs, std::nullopt, &options, defaults, nullptr,
                                          nullptr, 0, nullptr),
               core::OperationCanceledError);
  // The walk over the content comes before any output, so a cancelled paragraph leaves nothing
  // half drawn.
  EXPECT_TRUE(flow.Recorder.Calls.empty());
}

// Beside a box, a group placed at its position behind the text is carried
// by an empty line of the paragraph, which is the paragraph's own content:
// its bar tab is approximated on that line. A group drawn in the flow is a
// block of its own and carries no line: the bar tab has none to stand on.
TEST(NativeTextBoxes, AGroupPlacedBesideABoxIsCarriedByALineOfTheParagraph) {
  struct Case {
    const char* Name;
    bool Anchored;
    std::vector<std::string> Calls;
    std::string BarTab;
  };
  // The two cases differ only in how the group is placed. Anchored, it yields a canvas and then an
  // empty paragraph that carries it; inline, it yields a drawing of 100 x 50 pt and no paragraph.
  const Case cases[] = {
      {"a group behind the text",
       true,
       {"Panel before 0", "Canvas", "Paragraph before 0"},
       "native-paragraph-bar-tab-approximated"},
      {"an inline group",
       false,
       {"Panel before 0", "Drawing 100 x 50 before none after 0"},
       "native-paragraph-bar-tab-omitted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document =
        LoadWithStyles("", "<w:p><w:pPr><w:tabs><w:tab w:val=\"bar\" w:pos=\"2880\"/></w:tabs></w:pPr>" +
                               Box(BoxParagraph("x")) + ShapeGroup(c.Anchored) + "</w:p>");
    WordPdfExportOptions options;
    CapturingFlow flow;
    // The anchored group is positioned relative to the page, so the flow is given a page size
    // before rendering.
    flow.Page = pdf::PdfPageSize(core::OfficeLength::FromPoints(612), core::OfficeLength::FromPoints(792));
    RenderBody(*document, flow, &options);
    // Only the bar-tab codes are kept, since a box beside other content also raises the warning
    // about its approximated layout.
    std::vector<std::string> codes;
    for (const PdfExportWarning& warning : options.ExportWarnings)
      if (warning.Code().find("bar-tab") != std::string::npos) codes.push_back(warning.Code());
    EXPECT_EQ(codes, std::vector<std::string>{c.BarTab});
    EXPECT_EQ(flow.Recorder.Calls, c.Calls);
  }
}

// An inline picture of the image part rIdPicture.
std::string Picture() {
  // 127000 EMU make a picture 10 pt square. The document has to supply an image part under the
  // relationship id rIdPicture.
  return "<w:r><w:drawing><wp:inline" + kDrawingNamespaces +
         " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
         " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<wp:extent cx=\"127000\" cy=\"127000\"/><a:graphic><a:graphicData><pic:pic><pic:blipFill>"
         "<a:blip r:embed=\"rIdPicture\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline>"
         "</w:drawing></w:r>";
}

// The box separates the pictures into different blocks, but the limit applies to the whole
// paragraph: two pictures exceed a limit of 1 although no block holds more than one.
TEST(NativeTextBoxes, PicturesBesideATextBoxCountAgainstTheParagraphLimit) {
  const testsupport::images::Bytes png = testsupport::images::Png({});
  auto document = word::fixture::LoadBody(
      "<w:p>" + Picture() + Box(BoxParagraph("x")) + Picture() + "</w:p>",
      {{"word/media/p.png", std::string(png.begin(), png.end()), "image", "rIdPicture"}});
  CapturingFlow flow;
  RenderBody(*document, flow);
  EXPECT_EQ(flow.Recorder.Calls,
            (std::vector<std::string>{"Image 10 x 10", "Panel before 0", "Image 10 x 10"}));
  WordPdfExportOptions options;
  options.MaxImagesPerParagraph = 1;
  CapturingFlow limited;
  try {
    RenderBody(*document, limited, &options);
    // Ends the test if nothing is thrown; the message is checked only in the handler.
    FAIL() << "two pictures passed a limit of one";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word paragraph image count exceeds the PDF export limit.");
  }
}

// Base of the tests that need a finished PDF. Skipping in SetUp keeps the test body from running
// when the tools are missing. The leading colons are needed because a plain "testing" means the
// project's own namespace here.
class TextBoxPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  }
};

// The box is 2540000 EMU, or 200 pt, wide and starts at the 72 pt margin. The right edge of the
// text is therefore expected at 72 + 200 - 6 - 0.75 = 265.25, less padding and border.
TEST_F(TextBoxPdf, TheBoxParagraphsStandInABorderedPanelBetweenTheTextPieces) {
  auto document = testing::LoadLetter(
      "<w:p>" + Text("Before") +
      Box("<w:p><w:pPr><w:spacing w:before=\"480\"/><w:bidi/></w:pPr>" + Text("Inside") + "</w:p>", "left",
          2540000) +
      Text("After") + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "text-box-order.pdf");
  const auto words = testing::WordBoxes(path);
  const auto& before = testing::BoxOf(words, "Before");
  const auto& inside = testing::BoxOf(words, "Inside");
  const auto& after = testing::BoxOf(words, "After");
  EXPECT_GT(before.Y1, inside.Y2);
  EXPECT_GT(inside.Y1, after.Y2);
  // A right-to-left paragraph without its own alignment stands right in the
  // 200 pt panel, whose paddings keep it 6 pt inside the border; its own
  // spacing before is gone.
  EXPECT_NEAR(inside.X2, 72 + 200 - 6 - 0.75, 1.5);
  // The paragraph inside asks for 480 / 20 = 24 pt before it. A gap below 20 shows that this was
  // dropped.
  EXPECT_LT(before.Y1 - inside.Y2, 20);
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 1u);
  // The operator that sets the line width in the page content, here for the panel's 0.75 pt
  // border.
  EXPECT_NE(pages[0].find("0.75 w"), std::string::npos);
}

// 25400 EMU are 2 pt, narrower than the paddings. The word must still come out in one piece.
TEST_F(TextBoxPdf, AThinBoxStillConverts) {
  auto document = testing::LoadLetter("<w:p>" + Box(BoxParagraph("thin"), "left", 25400) + "</w:p>");
  const auto words = testing::WordBoxes(testing::SavePdfToTempFile(*document, "text-box-thin.pdf"));
  EXPECT_EQ(testing::BoxOf(words, "thin").Text, "thin");
}

// A letter page of the body paragraphs with footnote 1, " Noted".
std::unique_ptr<word::WordDocument> LoadWithFootnote(const std::string& body) {
  // The separator notes take the ids -1 and 0, so the ordinary note starts at 1, the id that
  // kNoteReference cites.
  const std::string separators =
      "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
      "<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r>"
      "</w:p></w:footnote>";
  const std::string note =
      "<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r>" + Text(" Noted") + "</w:p></w:footnote>";
  return word::fixture::LoadBody(body + "<w:sectPr>" + testing::kLetterSection + "</w:sectPr>",
                                 {{"word/footnotes.xml", word::fixture::Story("footnotes", separators + note),
                                   "footnotes", "rIdNotes"}});
}

const std::string kNoteReference = "<w:r><w:footnoteReference w:id=\"1\"/></w:r>";

// The reference follows the box with no text around it, so its number needs a line of its own
// below the panel.
TEST_F(TextBoxPdf, AFootnoteReferenceBesideABoxIsAParagraphOfItsOwn) {
  auto document = LoadWithFootnote("<w:p>" + Box(BoxParagraph("Inside")) + kNoteReference + "</w:p>");
  const auto words = testing::WordBoxes(testing::SavePdfToTempFile(*document, "text-box-footnote.pdf"));
  const auto& inside = testing::BoxOf(words, "Inside");
  const auto& noted = testing::BoxOf(words, "Noted");
  // The reference's number stands below the panel and above the note.
  const auto number = std::find_if(words.begin(), words.end(), [&](const testing::WordBox& word) {
    return word.Text == "1" && word.Y2 < inside.Y1 && word.Y1 > noted.Y2;
  });
  EXPECT_NE(number, words.end());
}

// A note cited before and after a box shows its number with the first
// text piece only: once there and once in the note itself.
TEST_F(TextBoxPdf, ANoteCitedOnBothSidesOfABoxIsNumberedOnce) {
  auto document = LoadWithFootnote("<w:p>" + Text("one ") + kNoteReference + Box(BoxParagraph("Inside")) +
                                   Text("two ") + kNoteReference + Text(" three") + "</w:p>");
  const auto words = testing::WordBoxes(testing::SavePdfToTempFile(*document, "text-box-note-twice.pdf"));
  const auto& one = testing::BoxOf(words, "one");
  // Two is the number of the first citation plus the one in the note; a third would mean that the
  // second citation is numbered too.
  const auto ones = std::count_if(words.begin(), words.end(),
                                  [](const testing::WordBox& word) { return word.Text == "1"; });
  EXPECT_EQ(ones, 2);
  // Looks right of "one" for a digit that overlaps its line vertically. Overlap is used because a
  // raised, smaller digit does not share the word's edges.
  const auto cited = std::find_if(words.begin(), words.end(), [&](const testing::WordBox& word) {
    return word.Text == "1" && word.X1 > one.X2 && word.Y1 < one.Y2 && word.Y2 > one.Y1;
  });
  EXPECT_NE(cited, words.end());
  // With the second number left out, the text behind it must still be there as a word of its own.
  EXPECT_EQ(testing::BoxOf(words, "three").Text, "three");
}

// A box paragraph's picture in line stands inside the panel beside its
// text, a paragraph of a picture only is that picture, and the text after
// them comes below.
TEST_F(TextBoxPdf, TheBoxParagraphsPicturesAreDrawnInsideThePanel) {
  const testsupport::images::Bytes png = testsupport::images::Png({});
  // A second picture of twice the size, 20 pt, so the two can be told apart in the page content by
  // their scale.
  std::string square = Picture();
  const std::string extent = "cx=\"127000\" cy=\"127000\"";
  square.replace(square.find(extent), extent.size(), "cx=\"254000\" cy=\"254000\"");
  auto document = word::fixture::LoadBody(
      "<w:p>" + Text("Before") +
          Box("<w:p>" + Text("Logo") + Picture() + "</w:p><w:p>" + square + "</w:p>" + BoxParagraph("Below"),
              "left", 2540000) +
          "</w:p><w:sectPr>" + testing::kLetterSection + "</w:sectPr>",
      {{"word/media/p.png", std::string(png.begin(), png.end()), "image", "rIdPicture"}});
  const std::string path = testing::SavePdfToTempFile(*document, "text-box-pictures.pdf");
  const auto words = testing::WordBoxes(path);
  const auto& before = testing::BoxOf(words, "Before");
  const auto& logo = testing::BoxOf(words, "Logo");
  const auto& below = testing::BoxOf(words, "Below");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 1u);
  // An image is drawn through a matrix whose first and fourth numbers are its size and whose last
  // two are its lower left corner. The matches point into pages[0], so that string has to stay
  // alive while they are read.
  std::smatch small;
  ASSERT_TRUE(std::regex_search(pages[0], small, std::regex(R"(10 0 0 10 ([-0-9.]+) ([-0-9.]+) cm)")))
      << pages[0];
  std::smatch large;
  ASSERT_TRUE(std::regex_search(pages[0], large, std::regex(R"(20 0 0 20 ([-0-9.]+) ([-0-9.]+) cm)")))
      << pages[0];
  const double smallX = std::stod(small[1].str()), smallY = std::stod(small[2].str());
  const double largeX = std::stod(large[1].str()), largeY = std::stod(large[2].str());
  // In line after the word, inside the panel's border and paddings.
  EXPECT_GT(smallX, logo.X2);
  // The picture's right edge, 10 pt from its left, must stay left of 72 + 200 - 6 = 266, where the
  // right padding begins.
  EXPECT_LT(smallX + 10, 72 + 200 - 6);
  EXPECT_LT(smallY, before.Y1);
  // The second paragraph starts at the panel's inner left edge: 72 margin, 0.75 border and 6
  // padding give 78.75.
  EXPECT_NEAR(largeX, 72 + 0.75 + 6, 1);
  // Top edge of the large picture against the bottom edge of the small one. The 0.01 absorbs
  // rounding in the written numbers.
  EXPECT_LT(largeY + 20, smallY + 0.01);
  EXPECT_LT(below.Y2, largeY + 0.01);
}

// Twenty numbered lines of a box, one paragraph each.
std::string NumberedLines() {
  // The names run from Line101 to Line120, all of equal length and with the common prefix "Line",
  // by which a test can find them.
  std::string lines;
  for (int i = 1; i <= 20; ++i) lines += BoxParagraph("Line" + std::to_string(100 + i));
  return lines;
}

// A VML box whose shape is 72 pt tall; it grows when it fits its shape to
// its text.
std::string VmlBox(const std::string& content, bool grows) {
  // The width of 200 pt equals the 2540000 EMU of the DrawingML boxes, so both kinds can share the
  // same expectations.
  return "<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" "
         "style=\"width:200pt;height:72pt\"><v:textbox" +
         std::string(grows ? " style=\"mso-fit-shape-to-text:t\"" : "") + "><w:txbxContent>" + content +
         "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
}

// A box that does not grow with its text is as tall as it is drawn: the
// text below its foot is cut and the next paragraph follows the box; one
// that grows holds all its text.
TEST_F(TextBoxPdf, ABoxThatDoesNotGrowKeepsItsHeightAndCutsItsText) {
  // An inch in EMU, which is 72 pt, the same height as the VML shape.
  constexpr long kInch = 914400;
  struct Case {
    const char* name;
    std::string box;
    bool lastLineShown;
  } const cases[] = {
      {"fixed, text cut", Box(NumberedLines(), "left", 2540000, "", kInch, false), false},
      {"fixed, short text keeps the height", Box(BoxParagraph("Line101"), "left", 2540000, "", kInch, false),
       false},
      {"growing", Box(NumberedLines(), "left", 2540000, "", kInch, true), true},
      {"VML, fixed", VmlBox(NumberedLines(), false), false},
      {"VML, fitted to its text", VmlBox(NumberedLines(), true), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = testing::LoadLetter("<w:p>" + c.box + "</w:p>" + BoxParagraph("After"));
    const auto words = testing::WordBoxes(testing::SavePdfToTempFile(*document, "text-box-height.pdf"));
    const auto shown = [&](const std::string& text) {
      return std::any_of(words.begin(), words.end(), [&](const auto& word) { return word.Text == text; });
    };
    // Stops before the positions are looked up if either word is missing.
    ASSERT_TRUE(shown("Line101"));
    ASSERT_TRUE(shown("After"));
    EXPECT_EQ(shown("Line120"), c.lastLineShown);
    const auto& after = testing::BoxOf(words, "After");
    if (c.lastLineShown) {
      EXPECT_LT(after.Y2, testing::BoxOf(words, "Line120").Y1);
    } else {
      // The 72 pt panel from the top margin, then its 6 pt after; a line
      // that starts inside the box is kept whole, so the panel may reach
      // below it by less than a line.
      EXPECT_LE(after.Y2, 720 - 72 - 6 + 1);
      EXPECT_GT(after.Y2, 720 - 72 - 6 - 15);
      for (const auto& word : words) {
        if (word.Text.rfind("Line", 0) == 0) {
          // Each line that is shown must begin above the box's foot at 648; those that would begin
          // below it are the ones cut.
          EXPECT_GT(word.Y2, 720 - 72) << word.Text;
        }
      }
    }
  }
}

// A fixed box as tall as the page takes the room the page has left and is
// never continued on the next one; a shorter one that does not fit below
// the text moves to the next page whole.
TEST_F(TextBoxPdf, AFixedBoxIsNeverSplitOverPages) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += BoxParagraph("Filler");
  // The spacing after the box's paragraph, which ends its section, opens no
  // page of its own.
  auto tall = testing::LoadLetter(
      BoxParagraph("Before") + "<w:p><w:pPr><w:spacing w:after=\"240\"/><w:sectPr>" +
      testing::kLetterSection + "</w:sectPr></w:pPr>" +
      Box(NumberedLines(), "left", 2540000, "", 11 * 914400, false) + "</w:p>" + BoxParagraph("After"));
  const auto tallWords = testing::WordBoxes(testing::SavePdfToTempFile(*tall, "text-box-page-tall.pdf"));
  EXPECT_EQ(testing::BoxOf(tallWords, "Line120").Page, 0);
  EXPECT_EQ(testing::BoxOf(tallWords, "After").Page, 1);
  EXPECT_GT(testing::BoxOf(tallWords, "After").Y2, 700);

  // Thirty lines of filler leave less than the box's 4 inches, or 288 pt. First and last line both
  // on page 1 show that it moved whole, and a top above 700 shows that it starts that page.
  auto moved = testing::LoadLetter(text + "<w:p>" +
                                   Box(NumberedLines(), "left", 2540000, "", 4 * 914400, false) + "</w:p>");
  const auto movedWords = testing::WordBoxes(testing::SavePdfToTempFile(*moved, "text-box-moved.pdf"));
  const auto& first = testing::BoxOf(movedWords, "Line101");
  EXPECT_EQ(first.Page, 1);
  EXPECT_EQ(testing::BoxOf(movedWords, "Line120").Page, 1);
  EXPECT_GT(first.Y2, 700);
}

// An equation beside a box keeps its place among the text pieces as its
// text, and each piece shows only its own text.
TEST_F(TextBoxPdf, AnEquationBesideABoxKeepsItsPlaceAsText) {
  auto document = testing::LoadLetter("<w:p>" + Text("one") + Box(BoxParagraph("inside")) + kEquation +
                                      Text(" two") + "</w:p>");
  // The words are compared as a full list in reading order, so a piece that repeated another's
  // text would show up as an extra word.
  const auto words = testing::WordBoxes(testing::SavePdfToTempFile(*document, "text-box-equation.pdf"));
  std::vector<std::string> texts;
  for (const auto& word : words) texts.push_back(word.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"one", "inside", "xyz", "two"}));
  EXPECT_GT(testing::BoxOf(words, "inside").Y1, testing::BoxOf(words, "xyz").Y2);

  // An equation field's own runs are not shown again beside its text.
  auto field = testing::LoadLetter("<w:p>" + Text("one") + Box(BoxParagraph("inside")) +
                                   "<w:fldSimple w:instr=\" EQ \\o(a,b) \">" + Text("shown") +
                                   "</w:fldSimple>" + Text(" two") + "</w:p>");
  const std::string text =
      testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*field, "text-box-field.pdf") + "' -")
          .Output;
  EXPECT_EQ(testing::Occurrences(text, "one"), 1u) << text;
  EXPECT_EQ(testing::Occurrences(text, "two"), 1u) << text;
  EXPECT_LT(text.find("inside"), text.find("two")) << text;
}

// The outer Box adds one level to the 15 from NestedBoxes(16), so the first document has exactly
// 16 and the second 17. The widths of 0 set no limit, so paddings do not use up the room before
// the limit is reached.
TEST_F(TextBoxPdf, NestingStopsAtSixteenLevels) {
  auto deep = testing::LoadLetter("<w:p>" + Box(NestedBoxes(16), "", 0) + "</w:p>");
  const auto words = testing::WordBoxes(testing::SavePdfToTempFile(*deep, "text-box-16.pdf"));
  EXPECT_EQ(testing::BoxOf(words, "deep").Text, "deep");
  auto deeper = testing::LoadLetter("<w:p>" + Box(NestedBoxes(17), "", 0) + "</w:p>");
  try {
    testing::SavePdfToTempFile(*deeper, "text-box-17.pdf");
    // Reached only if the conversion does not throw, and fails the test then.
    FAIL() << "17 levels converted";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Text-box nesting exceeds the supported limit of 16 levels.");
  }
}

}  // namespace
}  // namespace marlune::convert
