/*
 * Renders Word paragraphs into a CapturingFlow and checks the blocks that come out. The flow keeps
 * two views of one rendering: a list of call names, which shows the order of paragraphs, breaks
 * and spacing, and the captured paragraphs with their style, text and runs. The first test
 * compares only the call list; the later ones look into the captured paragraphs, or expect the
 * rendering to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapturingFlow.h"
#include "StyleSheetFixture.h"
#include "core/Errors.h"
#include "core/text/Utf.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::ParagraphStyle;
using testing::RenderBody;

// The styles come second here but first in LoadWithStyles, so that most cases can leave them out.
std::vector<std::string> Calls(const std::string& body, const std::string& styles = "") {
  auto document = LoadWithStyles(styles, body);
  CapturingFlow flow;
  RenderBody(*document, flow);
  return flow.Recorder.Calls;
}

TEST(NativeParagraphRendering, BlocksOfParagraphShapes) {
  using V = std::vector<std::string>;
  // A break written inside a run is recorded as "PageBreak forced", while pageBreakBefore gives a
  // plain "PageBreak". Distances in the XML are twentieths of a point: the empty paragraph has 240
  // / 20 = 12 before, an exact line of 240 / 20 = 12 as its spacer, and 200 / 20 = 10 after.
  struct Case {
    const char* name;
    std::string body;
    V expected;
  } const cases[] = {
      {"page break inside splits the paragraph",
       "<w:p><w:r><w:t>A</w:t><w:br w:type=\"page\"/><w:t>B</w:t></w:r></w:p>",
       V{"Paragraph before 0", "PageBreak forced", "Paragraph before 0"}},
      {"column break in one column",
       "<w:p><w:r><w:t>A</w:t><w:br w:type=\"column\"/><w:t>B</w:t></w:r></w:p>",
       V{"Paragraph before 0", "ColumnBreak", "Paragraph before 0"}},
      {"page break as the first content", "<w:p><w:r><w:br w:type=\"page\"/><w:t>B</w:t></w:r></w:p>",
       V{"PageBreak forced", "Paragraph before 0"}},
      {"text-wrapping break stays inside", "<w:p><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>",
       V{"Paragraph before 0"}},
      {"hidden page break is no break",
       "<w:p><w:r><w:t>A</w:t></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:br w:type=\"page\"/></w:r></w:p>",
       V{"Paragraph before 0"}},
      {"page break before is unforced",
       "<w:p><w:r><w:t>A</w:t></w:r></w:p><w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>B</w:t></w:r></"
       "w:p>",
       V{"Paragraph before 0", "PageBreak", "Paragraph before 0"}},
      {"empty paragraph takes its line",
       "<w:p><w:pPr><w:spacing w:before=\"240\" w:after=\"200\" w:line=\"240\" "
       "w:lineRule=\"exact\"/></w:pPr></w:p>",
       V{"Before 12", "Spacer 12", "After 10"}},
      {"empty paragraph with a hidden mark takes nothing",
       "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr></w:p><w:p><w:r><w:t>A</w:t></w:r></w:p>",
       V{"Paragraph before 0"}},
      {"section mark alone writes nothing",
       "<w:p><w:r><w:t>A</w:t></w:r></w:p><w:p><w:pPr><w:sectPr/></w:pPr></w:p>", V{"Paragraph before 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole list is compared, so a stray empty paragraph beside a break fails the case too.
    EXPECT_EQ(Calls(c.body), c.expected);
  }
}

TEST(NativeParagraphRendering, PartsOfASplitParagraphKeepTheirText) {
  auto document = LoadWithStyles(
      "",
      "<w:p><w:pPr><w:spacing w:before=\"120\" w:after=\"120\"/><w:ind w:firstLine=\"720\"/></w:pPr>"
      "<w:r><w:rPr><w:b/></w:rPr><w:t>A</w:t><w:br w:type=\"page\"/><w:t>B</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 2u);
  EXPECT_EQ(flow.Text(0), u"A");
  EXPECT_EQ(flow.Text(1), u"B");
  // The run is cut in two by the break, and the second half must keep the bold set on the whole
  // run.
  EXPECT_TRUE(flow.Runs(1).at(0)->Bold());
  // The first part gives up its spacing after, the second its spacing
  // before and its first-line indent.
  EXPECT_DOUBLE_EQ(flow.Paragraphs[0].Style->SpacingAfter()->ToPoints(), 0);
  // 120 twentieths are 6 points, kept here because the first part still starts the paragraph.
  EXPECT_DOUBLE_EQ(flow.Paragraphs[0].Style->SpacingBefore().ToPoints(), 6);
  EXPECT_DOUBLE_EQ(flow.Paragraphs[1].Style->SpacingBefore().ToPoints(), 0);
  EXPECT_DOUBLE_EQ(flow.Paragraphs[1].Style->FirstLineIndent().ToPoints(), 0);
}

TEST(NativeParagraphRendering, TooManyBreaksInOneParagraphFail) {
  std::string runs;
  // Every run brings text and a page break, so this one paragraph asks for 257 splits.
  for (int i = 0; i < 257; ++i) runs += "<w:r><w:t>x</w:t><w:br w:type=\"page\"/></w:r>";
  auto document = LoadWithStyles("", "<w:p>" + runs + "</w:p>");
  CapturingFlow flow;
  // The limit is reported as an error; the paragraph is not cut short silently.
  EXPECT_THROW(RenderBody(*document, flow), core::NotSupportedError);
}

TEST(NativeParagraphRendering, AlignmentColourAndContextualSpacing) {
  // Contextual spacing drops the space between neighbours of the same style. The first Item
  // paragraph is followed by another Item and loses its space after; the second is followed by Red
  // and keeps 240 / 20 = 12 points.
  const std::string styles =
      ParagraphStyle("Item", "", "<w:pPr><w:contextualSpacing/><w:spacing w:after=\"240\"/></w:pPr>") +
      ParagraphStyle("Red", "", "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr>");
  auto document = LoadWithStyles(
      styles,
      "<w:p><w:pPr><w:pStyle w:val=\"Item\"/><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Item\"/><w:jc w:val=\"both\"/></w:pPr><w:r><w:t>b</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Red\"/></w:pPr><w:r><w:t>c</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 3u);
  EXPECT_EQ(flow.Paragraphs[0].Paragraph->Align(), pdf::PdfAlign::Right);
  EXPECT_EQ(flow.Paragraphs[1].Paragraph->Align(), pdf::PdfAlign::Justify);
  EXPECT_DOUBLE_EQ(flow.Paragraphs[0].Style->SpacingAfter()->ToPoints(), 0);
  EXPECT_DOUBLE_EQ(flow.Paragraphs[1].Style->SpacingAfter()->ToPoints(), 12);
  // Without a colour in the document the paragraph has none set, which is not the same as black.
  EXPECT_FALSE(flow.Paragraphs[0].Paragraph->Color().has_value());
  // The run itself names no colour, so the red comes from the paragraph style: FF0000 becomes 255,
  // 0, 0 with full opacity.
  EXPECT_EQ(flow.Paragraphs[2].Paragraph->Color(), (core::OfficeColor{255, 0, 0, 255}));
}

}  // namespace
}  // namespace marlune::convert
