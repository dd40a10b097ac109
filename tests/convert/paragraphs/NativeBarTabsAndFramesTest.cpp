/*
 * Checks two paragraph features that the export handles with a warning: bar tabs, which draw a
 * vertical rule, and paragraph frames, whose text stays in the normal flow. Most tests walk a body
 * into a CapturingFlow and then compare the captured paragraphs with the warnings collected in the
 * export options. Others call the diagnostic functions directly on one paragraph, or save a PDF
 * and look for the stroke. The options also remember which framed paragraphs were reported, so one
 * options object must serve a whole export.
 */
#include <gtest/gtest.h>

#include "../CapturingFlow.h"
#include "../PdfFixture.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeParagraphFrames.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace testing;

// The position of 2880 twentieths is 144 points from the left edge of the text.
const std::string kBarStyle =
    "<w:style w:type=\"paragraph\" w:styleId=\"Bar\"><w:name w:val=\"Bar\"/><w:pPr><w:tabs>"
    "<w:tab w:val=\"bar\" w:pos=\"2880\"/></w:tabs></w:pPr></w:style>";

std::size_t CountCode(const WordPdfExportOptions& options, const std::string& code) {
  // The comparison yields 0 or 1, so adding it counts the matching warnings.
  std::size_t count = 0;
  for (const PdfExportWarning& warning : options.ExportWarnings) count += warning.Code() == code;
  return count;
}

// The body walked into a capturing flow; its warnings.
WordPdfExportOptions WalkBody(const std::string& body, CapturingFlow& flow,
                              const std::string& styles = kBarStyle) {
  auto document = LoadLetter(body, kLetterSection, 15, styles);
  WordPdfExportOptions options;
  NativeFontMap fontMap;
  // Walks the first section, which is enough for these bodies. The 468 passed below is the width
  // of the text in points, 540 - 72.
  const word::WordSection& section = *document->Sections().front();
  WalkNativeSectionBody(flow, section, CollapseNativeParagraphElements(section.GetWordElements()), &options,
                        468, GetNativeDocumentDefaults(*document), &fontMap);
  return options;
}

TEST(NativeBarTabs, AnEmptyBarParagraphStillDrawsItsRule) {
  CapturingFlow flow;
  const WordPdfExportOptions options = WalkBody("<w:p><w:pPr><w:pStyle w:val=\"Bar\"/></w:pPr></w:p>", flow);
  ASSERT_EQ(flow.Paragraphs.size(), 1u);
  // The paragraph has no runs in the markup, yet one run is captured. Without it there would be no
  // line for the rule to stand on.
  EXPECT_EQ(flow.Paragraphs[0].Paragraph->Runs()->size(), 1u);
  EXPECT_EQ(CountCode(options, kNativeBarTabApproximatedCode), 1u);

  CapturingFlow hidden;
  const WordPdfExportOptions none =
      WalkBody("<w:p><w:pPr><w:pStyle w:val=\"Bar\"/><w:rPr><w:vanish/></w:rPr></w:pPr></w:p>", hidden);
  EXPECT_TRUE(hidden.Paragraphs.empty());
  EXPECT_TRUE(none.ExportWarnings.empty());
}

TEST(NativeBarTabs, ABodyParagraphWithTextWarnsUnlessItClearsTheBar) {
  struct Case {
    const char* Name;
    std::string Tabs;
    std::size_t Warnings;
  };
  // A clear tab removes the style's bar because it names the same position, 2880. A bar of the
  // paragraph's own at 1440 comes on top of the inherited one, but the paragraph still gives a
  // single warning.
  const Case cases[] = {{"style's bar", "", 1},
                        {"cleared", "<w:tabs><w:tab w:val=\"clear\" w:pos=\"2880\"/></w:tabs>", 0},
                        {"own bar", "<w:tabs><w:tab w:val=\"bar\" w:pos=\"1440\"/></w:tabs>", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CapturingFlow flow;
    const WordPdfExportOptions options = WalkBody(
        "<w:p><w:pPr><w:pStyle w:val=\"Bar\"/>" + c.Tabs + "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>", flow);
    ASSERT_EQ(flow.Paragraphs.size(), 1u);
    EXPECT_EQ(CountCode(options, kNativeBarTabApproximatedCode), c.Warnings);
  }
}

TEST(NativeBarTabs, TheRuleStandsAtItsPositionOnTheMarksLine) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // The paragraph before it takes the first line, so a rule drawn on the wrong line would miss the
  // expected y.
  auto document = LoadLetter(Para("before") + "<w:p><w:pPr><w:pStyle w:val=\"Bar\"/></w:pPr></w:p>",
                             kLetterSection, 15, kBarStyle);
  const auto pages = PageContents(SavePdfToTempFile(*document, "bar-empty.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Occurrences(pages[0], " l S"), 1u) << pages[0];
  // The x is the left edge plus the tab position, 72 + 144 = 216.
  EXPECT_NE(pages[0].find("216 706"), std::string::npos) << pages[0];
}

TEST(NativeBarTabs, MergeContinuationsReportNothing) {
  struct Case {
    const char* Name;
    std::string Merge;
    std::size_t Warnings;
  };
  // A horizontal merge without a value continues the cell before it, just as "continue" does for a
  // vertical one. The content of such a cell isn't shown, so its bar tab must not be reported. The
  // restart cell owns the merged area and does report.
  const Case cases[] = {{"continued", "<w:hMerge/>", 0},
                        {"restart", "<w:hMerge w:val=\"restart\"/>", 1},
                        {"vertical", "<w:vMerge w:val=\"continue\"/>", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document =
        LoadLetter("<w:tbl><w:tr><w:tc><w:tcPr>" + c.Merge +
                       "</w:tcPr><w:p><w:pPr><w:pStyle w:val=\"Bar\"/></w:pPr><w:r><w:t>x</w:t></w:r>"
                       "</w:p></w:tc></w:tr></w:tbl>",
                   kLetterSection, 15, kBarStyle);
    // The paragraph lies inside a table cell, so the search has to go through the descendants and
    // not just the body's children.
    const pugi::xml_node p = core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::names::w::p);
    WordPdfExportOptions options;
    RecordNativeCellBarTabDiagnostics(word::WordParagraph(*document, p), &options, "cell");
    EXPECT_EQ(options.ExportWarnings.size(), c.Warnings);
  }
}

TEST(NativeParagraphFrames, AFramedParagraphFlowsAndWarnsOnce) {
  CapturingFlow flow;
  // Passes empty styles in place of the default, so no bar tab adds warnings of its own.
  const WordPdfExportOptions options = WalkBody(
      Para("framed", "<w:framePr w:w=\"2000\" w:x=\"3000\" w:y=\"3000\"/>") + Para("plain"), flow, "");
  // The frame doesn't take its paragraph out of the flow: both paragraphs are captured, in the
  // body as usual.
  EXPECT_EQ(flow.Paragraphs.size(), 2u);
  EXPECT_EQ(CountCode(options, kNativeParagraphFrameCode), 1u);
  EXPECT_EQ(options.FrameDiagnosticsDone.size(), 1u) << "only the framed paragraph is remembered";

  auto document =
      LoadLetter(Para("styled", "<w:pStyle w:val=\"Framed\"/>"), kLetterSection, 15,
                 "<w:style w:type=\"paragraph\" w:styleId=\"Framed\"><w:pPr><w:framePr w:w=\"100\"/>"
                 "</w:pPr></w:style>");
  const word::WordParagraph paragraph(
      *document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::p));
  // Both calls share one options object, and that is what holds back the second warning. The frame
  // comes from the style here, not from the paragraph itself.
  WordPdfExportOptions twice;
  RecordNativeParagraphFrameDiagnostics(paragraph, &twice, "body paragraph");
  RecordNativeParagraphFrameDiagnostics(paragraph, &twice, "body paragraph");
  EXPECT_EQ(CountCode(twice, kNativeParagraphFrameCode), 1u);
}

// A frame counts wherever the paragraph's properties come from: its own, a
// style the chain reaches through w:basedOn, or the document defaults.
TEST(NativeParagraphFrames, FramesOfTheChainAndTheDefaultsCount) {
  const std::string frame = "<w:framePr w:w=\"100\"/>";
  // Child has no frame of its own and reaches one through Base, while Plain has paragraph
  // properties without a frame and no base.
  const std::string base = "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr>" + frame +
                           "</w:pPr></w:style><w:style w:type=\"paragraph\" w:styleId=\"Child\">"
                           "<w:basedOn w:val=\"Base\"/></w:style><w:style w:type=\"paragraph\" "
                           "w:styleId=\"Plain\"><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>";
  const std::string framedDefaults =
      "<w:docDefaults><w:pPrDefault><w:pPr>" + frame + "</w:pPr></w:pPrDefault></w:docDefaults>";
  struct Case {
    std::string styles;
    std::string properties;
    bool framed;
  };
  // The third row has the framed style in the document but doesn't use it, so no frame counts. In
  // the fourth row Plain sets other properties, which doesn't hide the frame of the defaults.
  const Case cases[] = {
      {base, "<w:pStyle w:val=\"Child\"/>", true},
      {base, "<w:pStyle w:val=\"Plain\"/>", false},
      {base, "", false},
      {framedDefaults + base, "<w:pStyle w:val=\"Plain\"/>", true},
      {framedDefaults, "", true},
  };
  for (const Case& c : cases) {
    // Loads the styles part as written here, so the document defaults under test are the ones
    // given in the row.
    auto document = word::fixture::LoadBody(
        "<w:p><w:pPr>" + c.properties + "</w:pPr></w:p>",
        {{"word/styles.xml", "<w:styles " + testing::kStylesNamespaces + ">" + c.styles + "</w:styles>",
          "styles", "rIdStyles"}});
    const word::WordParagraph paragraph(
        *document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::p));
    EXPECT_EQ(HasNativeParagraphFrame(paragraph), c.framed) << c.properties << " in " << c.styles;
  }
}

}  // namespace
}  // namespace marlune::convert
