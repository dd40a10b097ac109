/*
 * Checks how Word paragraphs in a heading style become PDF headings, from single style values up
 * to the saved file. Many cases build a small document from WordprocessingML strings, render its
 * body into a flow that captures blocks or records calls, and compare what arrived there. Others
 * call the outline text function directly, or drive the collapsing flow and the PDF document flow
 * by hand. The HeadingPdf tests save real PDF files and read them back with command-line tools.
 * Word's units run through the numbers: spacing and indents are twentieths of a point, font sizes
 * half points, automatic line spacing 240ths of a line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../CapturingFlow.h"
#include "../RecordingFlow.h"
#include "../SavedPdf.h"
#include "../StyleSheetFixture.h"
#include "convert/document/NativePdfDocumentFlow.h"
#include "convert/headings/NativeHeadingText.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/io/MemoryStream.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "support/ExternalTool.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::ParagraphStyle;
using testing::RecordingFlow;
using testing::RenderBody;

const core::OfficeColor kBlack{0, 0, 0, 255};

// An absent length reads as -1, which no expected value here uses, so a missing size or spacing
// fails the comparison instead of dereferencing an empty optional.
double Points(const std::optional<core::OfficeLength>& length) {
  return length ? length->ToPoints() : -1;
}

// The properties are placed after w:pStyle because the schema wants the style reference first in
// w:pPr. All three arguments are pasted in as XML, so nothing is escaped.
std::string HeadingParagraph(const std::string& style, const std::string& properties,
                             const std::string& runs) {
  return "<w:p><w:pPr><w:pStyle w:val=\"" + style + "\"/>" + properties + "</w:pPr>" + runs + "</w:p>";
}

// xml:space="preserve" keeps blanks at the ends of the text, which the cases on joining runs and
// on white space depend on. The text goes in unescaped and must already be valid XML content.
std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") +
         "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// A 20 pt plain paragraph ahead of the heading, so that the heading is not
// the document's first paragraph; its style is the one to compare with.
const std::string kLead = "<w:p>" + TextRun("lead", "<w:sz w:val=\"40\"/>") + "</w:p>";
// 276 with the rule "auto" means 276 / 240 = 1.15 lines. It sits in the document defaults, so it
// reaches the lead paragraph as well as the heading.
const std::string kLineSpacingDefaults =
    "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:line=\"276\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";

// Keeps the document alive for as long as the flow that was filled from it. Members are destroyed
// in reverse order, so the flow goes before the document.
struct Rendered {
  std::unique_ptr<word::WordDocument> Document;
  CapturingFlow Flow;
};

// The prefix m is bound on the element itself, so the fragment parses wherever it is put in the
// body.
std::string Math(const std::string& text) {
  return "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t>" + text +
         "</m:t></m:r></m:oMath>";
}

// The result lives on the heap, so the flow filled here stays at the same address when it is
// handed to the caller, and block pointers taken from it hold until the caller drops it.
std::unique_ptr<Rendered> Render(const std::string& styles, const std::string& body) {
  auto rendered = std::make_unique<Rendered>();
  rendered->Document = LoadWithStyles(styles, body);
  RenderBody(*rendered->Document, rendered->Flow);
  return rendered;
}

// The pointer leads into the flow's own list, so it must not outlive the flow. Null means that no
// paragraph arrived with a level above 0, which callers have to check before use.
const CapturingFlow::Block* FirstHeading(const CapturingFlow& flow) {
  for (const auto& block : flow.Paragraphs)
    if (block.HeadingLevel > 0) return &block;
  return nullptr;
}

// Each case renders the lead paragraph and one heading, then looks at the style the heading
// arrived with. The run sizes, style sizes, direct spacing and document defaults differ from case
// to case, to show which of them wins.
TEST(NativeHeading, StyleOfHeadingParagraphs) {
  using Check = std::function<void(const CapturingFlow::Block& heading, const CapturingFlow& flow)>;
  // Builds the check shared by the cases that differ just in numbers. It also expects the fixed
  // line height of 1.18 and no line spacing object, which is what a heading gets when neither its
  // style nor the document sets line spacing.
  const auto sizes = [](int level, double size, double before, double after) -> Check {
    // Captured by value, because the returned check runs long after the parameters of this call
    // are gone.
    return [=](const CapturingFlow::Block& heading, const CapturingFlow&) {
      const pdf::PdfHeadingStyle& style = *heading.HeadingStyle;
      EXPECT_EQ(heading.HeadingLevel, level);
      EXPECT_DOUBLE_EQ(Points(style.FontSize()), size);
      EXPECT_DOUBLE_EQ(style.LineHeight().value_or(0), 1.18);
      EXPECT_EQ(style.LineSpacing(), nullptr);
      EXPECT_DOUBLE_EQ(style.SpacingBefore().ToPoints(), before);
      EXPECT_DOUBLE_EQ(Points(style.SpacingAfter()), after);
    };
  };
  struct Case {
    const char* name;
    std::string styles;
    std::string heading;
    Check check;
  } const cases[] = {
      {"Heading1 without sizes or line spacing", "", HeadingParagraph("Heading1", "", TextRun("Title")),
       [&](const CapturingFlow::Block& heading, const CapturingFlow& flow) {
         // Without sizes in the document, level 1 gets 16 pt text with 24 pt before and 5 pt
         // after. The same numbers must come out when the defaults set 120 and 160 twentieths (6
         // and 8 pt), since default spacing does not replace the heading's own.
         sizes(1, 16, 24, 5)(heading, flow);
         const pdf::PdfHeadingStyle& style = *heading.HeadingStyle;
         EXPECT_TRUE(style.KeepWithNext());
         EXPECT_TRUE(style.KeepSpacingBeforeAtTop());
         EXPECT_FALSE(style.Bold()) << "the runs carry their own weight";
         EXPECT_EQ(heading.Paragraph->Color(), kBlack) << "a heading without colour is black";
       }},
      {"Heading2", "", HeadingParagraph("Heading2", "", TextRun("Title")), sizes(2, 13, 10, 4)},
      {"Heading3", "", HeadingParagraph("Heading3", "", TextRun("Title")), sizes(3, 12, 10, 4)},
      {"Heading9", "", HeadingParagraph("Heading9", "", TextRun("Title")), sizes(9, 12, 10, 4)},
      {"document default spacing alone leaves the heading's own",
       "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:before=\"120\" "
       "w:after=\"160\"/></w:pPr></w:pPrDefault></w:docDefaults>",
       HeadingParagraph("Heading1", "", TextRun("Title")), sizes(1, 16, 24, 5)},
      {"declared style size without line spacing",
       ParagraphStyle("Heading1", "", "<w:rPr><w:sz w:val=\"28\"/></w:rPr>"),
       HeadingParagraph("Heading1", "", TextRun("Title")), sizes(1, 14, 24, 5)},
      {"20 pt runs with document line spacing take the render style's line", kLineSpacingDefaults,
       HeadingParagraph("Heading1", "", TextRun("Title", "<w:sz w:val=\"40\"/>")),
       [](const CapturingFlow::Block& heading, const CapturingFlow& flow) {
         const pdf::PdfHeadingStyle& style = *heading.HeadingStyle;
         // Index 0 is the lead paragraph, because the loop below puts kLead ahead of each heading.
         // It is also 20 pt, so the two styles can be compared directly.
         const pdf::PdfParagraphStyle& lead = *flow.Paragraphs.at(0).Style;
         EXPECT_DOUBLE_EQ(Points(style.FontSize()), 20);
         // The two fallbacks differ on purpose: if both line heights were missing, 0 against -1
         // would still fail.
         EXPECT_DOUBLE_EQ(style.LineHeight().value_or(0), lead.LineHeight().value_or(-1));
         ASSERT_NE(style.LineSpacing(), nullptr);
         // The spacing objects are compared by the advance they give for 20 pt text, not by
         // identity, so the heading may own a separate object.
         EXPECT_DOUBLE_EQ(style.LineSpacing()->GetAdvance(20), lead.LineSpacing()->GetAdvance(20));
       }},
      {"w:before=\"0\" in the style",
       ParagraphStyle("Heading1", "", "<w:pPr><w:spacing w:before=\"0\"/></w:pPr>"),
       HeadingParagraph("Heading1", "", TextRun("Title")), sizes(1, 16, 0, 5)},
      {"direct spacing after", "",
       HeadingParagraph("Heading2", "<w:spacing w:after=\"240\"/>", TextRun("Title")), sizes(2, 13, 10, 12)},
      {"keep with next switched off", "",
       HeadingParagraph("Heading1", "<w:keepNext w:val=\"0\"/>", TextRun("Title")),
       [](const CapturingFlow::Block& heading, const CapturingFlow&) {
         EXPECT_FALSE(heading.HeadingStyle->KeepWithNext());
       }},
      {"first-line indent 18 pt opens with a spacer", "",
       HeadingParagraph("Heading1", "<w:ind w:firstLine=\"360\"/>", TextRun("Title")),
       [](const CapturingFlow::Block& heading, const CapturingFlow&) {
         const auto& runs = *heading.Paragraph->Runs();
         // The indent is carried by an inline element ahead of the text, so one text run becomes
         // two runs. The count is asserted first because both are indexed below.
         ASSERT_EQ(runs.size(), 2u);
         ASSERT_NE(runs[0]->InlineElement(), nullptr);
         // 360 twentieths are 18 pt.
         EXPECT_DOUBLE_EQ(runs[0]->InlineElement()->Width().ToPoints(), 18);
         EXPECT_EQ(runs[1]->Text(), u"Title");
         // The left indent stays 0: the spacer already moves the first line, and an indent on top
         // would shift the wrapped lines too.
         EXPECT_DOUBLE_EQ(heading.HeadingStyle->LeftIndent(), 0);
       }},
      {"hanging 18 pt under a left indent of 36 pt", "",
       HeadingParagraph("Heading1", "<w:ind w:left=\"720\" w:right=\"200\" w:hanging=\"360\"/>",
                        TextRun("Title")),
       [](const CapturingFlow::Block& heading, const CapturingFlow&) {
         // A hanging indent starts the first line left of the rest, and the heading takes that
         // start as its indent: 720 / 20 - 360 / 20 = 36 - 18 = 18 pt. On the right, 200 / 20 = 10
         // pt.
         EXPECT_DOUBLE_EQ(heading.HeadingStyle->LeftIndent(), 18);
         EXPECT_DOUBLE_EQ(heading.HeadingStyle->RightIndent(), 10);
         // The hanging part is already taken off the left indent, so no spacer may open the text.
         EXPECT_EQ(heading.Paragraph->Runs()->front()->InlineElement(), nullptr);
       }},
      {"only bar tab stops stay", "",
       HeadingParagraph("Heading1",
                        "<w:tabs><w:tab w:val=\"left\" w:pos=\"2000\"/><w:tab w:val=\"bar\" w:pos=\"3000\"/>"
                        "<w:tab w:val=\"right\" w:pos=\"5000\"/></w:tabs>",
                        TextRun("Title")),
       [](const CapturingFlow::Block& heading, const CapturingFlow&) {
         const auto& stops = heading.HeadingStyle->TabStops();
         // The left stop at 2000 and the right stop at 5000 are dropped; the bar stop at 3000 / 20
         // = 150 pt remains.
         ASSERT_EQ(stops.size(), 1u);
         EXPECT_EQ(stops[0].Alignment(), pdf::PdfTabAlignment::Bar);
         EXPECT_DOUBLE_EQ(stops[0].Position().ToPoints(), 150);
       }},
      {"a coloured heading style keeps its colour",
       ParagraphStyle("Heading1", "", "<w:rPr><w:color w:val=\"C00000\"/></w:rPr>"),
       HeadingParagraph("Heading1", "", TextRun("Title")),
       [](const CapturingFlow::Block& heading, const CapturingFlow&) {
         EXPECT_EQ(heading.Paragraph->Color(), (core::OfficeColor{0xC0, 0, 0, 255}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lead matters for the numbers: a heading that opens the document can have its spacing
    // before turned into a spacer and would then report 0.
    const auto rendered = Render(c.styles, kLead + c.heading);
    const CapturingFlow::Block* heading = FirstHeading(rendered->Flow);
    // A failed assertion here ends the whole test, so later cases do not run. An assertion inside
    // a check leaves just that check, and the loop goes on.
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(heading->HeadingStyle, nullptr);
    c.check(*heading, rendered->Flow);
  }
}

// Compares the recorded calls as text, in the form "Heading level text before points". White
// space, letter case, hidden runs and equations show up in the text; a paragraph that is no
// heading shows up as "Paragraph".
TEST(NativeHeading, OutlineTextAndWhenAParagraphIsAHeading) {
  struct Case {
    const char* name;
    std::string body;
    // The complete list of calls in order, so an extra spacer or a missing paragraph fails too. In
    // the first case the CR LF pair is written as character references, because an XML parser
    // turns literal CR LF into LF; the pair must give one space, not two.
    std::vector<std::string> calls;
  } const cases[] = {
      {"tab, CR LF and line ends become spaces",
       HeadingParagraph(
           "Heading1", "",
           "<w:r><w:t>One</w:t><w:tab/><w:t>Two&#13;&#10;Three</w:t><w:br/><w:t>Four</w:t></w:r>"),
       {"Heading 1 One Two Three Four before 24"}},
      {"runs join without trimming",
       HeadingParagraph("Heading2", "", TextRun("  Part ") + TextRun("two")),
       {"Heading 2   Part two before 10"}},
      {"small capitals read as capitals",
       HeadingParagraph("Heading1", "", TextRun("Small caps", "<w:smallCaps/>")),
       {"Heading 1 SMALL CAPS before 24"}},
      {"capitals follow a Turkish run's language",
       HeadingParagraph("Heading1", "", TextRun("istanbul", "<w:caps/><w:lang w:val=\"tr-TR\"/>")),
       {"Heading 1 İSTANBUL before 24"}},
      {"hidden runs are left out",
       HeadingParagraph("Heading1", "", TextRun("Shown") + TextRun(" secret", "<w:vanish/>")),
       {"Heading 1 Shown before 24"}},
      {"white space only is a plain paragraph",
       HeadingParagraph("Heading2", "", TextRun("  ")),
       {"Paragraph before 0"}},
      {"a style that is no built-in heading",
       HeadingParagraph("Heading10", "", TextRun("Title")),
       {"Paragraph before 0"}},
      // Equations declare their namespace where the fixture's root does not.
      {"an equation's text is the heading's",
       HeadingParagraph("Heading1", "", TextRun("Energy ") + Math("E=mc2")),
       {"Heading 1 Energy E=mc2 before 24"}},
      {"an equation alone is a heading",
       HeadingParagraph("Heading2", "", Math("a+b")),
       {"Heading 2 a+b before 10"}},
      {"the spacing before stays at the document start",
       HeadingParagraph("Heading1", "<w:spacing w:before=\"360\"/>", TextRun("Title")) + kLead +
           HeadingParagraph("Heading1", "<w:spacing w:before=\"360\"/>", TextRun("Again")),
       {"Spacer 18", "Heading 1 Title before 0", "Paragraph before 0", "Heading 1 Again before 18"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These bodies have no lead paragraph. A heading at the start keeps its built-in 24 pt itself,
    // while a direct w:before of 360 becomes "Spacer 18" followed by a heading with 0 before. The
    // same direct spacing further down stays on the heading as 18.
    const auto rendered = Render("", c.body);
    EXPECT_EQ(rendered->Flow.Recorder.Calls, c.calls);
  }
}

// Covers a heading whose runs offer nothing to show: one is hidden and the other is a single
// blank. The text passed in directly is then used instead.
TEST(NativeHeading, RunsWithoutVisibleTextFallBackToTheDirectText) {
  // The paragraph's own letter case is its style's.
  auto document =
      LoadWithStyles(ParagraphStyle("Heading1", "", "<w:rPr><w:caps/></w:rPr>"),
                     HeadingParagraph("Heading1", "", TextRun("gizli", "<w:vanish/>") + TextRun(" ")));
  const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  // The hidden run is collected as well; leaving it out is the job of the text function, not of
  // the collector.
  ASSERT_EQ(runs.size(), 2u);
  const NativeDocumentDefaults defaults;
  NativeRunStyleCache styles(paragraph, defaults, nullptr);
  // The fallback text goes through the same clean-up as run text: the tab becomes a space, CR LF
  // becomes one space that is not trimmed at the end, and the style's capitals apply.
  EXPECT_EQ(GetNativeHeadingText(u"direct\ttext\r\n", runs, paragraph, styles, false), u"DIRECT TEXT ");
}

// The first half sends headings through the collapsing flow into a recorder; the second half sends
// one heading into a PDF document and inspects the block it leaves there.
TEST(NativeHeading, FlowsForwardAndCollapseHeadings) {
  // The spacing after is optional, so that a heading style which never sets it can be tried next
  // to one that does.
  const auto headingStyle = [](double before, std::optional<double> after) {
    auto style = std::make_shared<pdf::PdfHeadingStyle>();
    // Scales a length of one point by the given number, which allows fractions of a point.
    style->SetSpacingBefore(
        core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), before));
    if (after) {
      style->SetSpacingAfter(
          core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), *after));
    }
    return style;
  };
  const auto paragraphStyle = [](double before, double after) {
    auto style = std::make_shared<pdf::PdfParagraphStyle>();
    style->SetSpacingBefore(
        core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), before));
    style->SetSpacingAfter(
        core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), after));
    return style;
  };
  auto recording = std::make_shared<RecordingFlow>();
  NativeSpacingCollapseFlow collapse(recording);
  collapse.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, paragraphStyle(0, 10));
  collapse.Heading(1, u"A", {}, pdf::PdfAlign::Left, std::nullopt, headingStyle(24, 6));
  collapse.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, paragraphStyle(8, 0));
  collapse.Heading(2, u"B", {}, pdf::PdfAlign::Left, std::nullopt, headingStyle(12, std::nullopt));
  collapse.Paragraph({}, pdf::PdfAlign::Left, std::nullopt, paragraphStyle(8, 0));
  // The space already left after one block is taken off the space before the next: 24 - 10 = 14
  // and 8 - 6 = 2, so the gaps come to 24 and 8 pt. Heading B follows a paragraph with 0 after and
  // keeps 12. B sets no spacing after, which counts as 0, so the last paragraph keeps 8.
  EXPECT_EQ(recording->Calls,
            (std::vector<std::string>{"Paragraph before 0", "Heading 1 A before 14", "Paragraph before 2",
                                      "Heading 2 B before 12", "Paragraph before 8"}));

  pdf::PdfDocument document;
  NativePdfDocumentFlow flow(document, {});
  // The heading's text is given twice: as a string that the block keeps as its text, and through
  // the callback that adds the drawn runs.
  flow.Heading(
      2, u"Bölüm", [](pdf::PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(u"Bölüm")); },
      pdf::PdfAlign::Center, kBlack, headingStyle(3, 4));
  // Asserted before the block is indexed; one heading must leave exactly one block.
  ASSERT_EQ(document.Blocks().size(), 1u);
  const auto heading = pdf::BlockAs<pdf::HeadingBlock>(document.Blocks()[0]);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->Level(), 2);
  EXPECT_EQ(heading->Text(), u"Bölüm");
  EXPECT_EQ(heading->Align(), pdf::PdfAlign::Center);
  EXPECT_EQ(heading->Color(), kBlack);
  ASSERT_NE(heading->Runs(), nullptr);
  // One run, the callback's own: the text argument must not be added as a second one, or the title
  // would be drawn twice.
  EXPECT_EQ(heading->Runs()->size(), 1u);
}

// Fixture for the tests that read finished PDF files back through external tools.
class HeadingPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without these tools reports
    // skipped tests, not failures.
    for (const char* tool : {"pdftotext", "qpdf", "pdffonts"})
      if (!testsupport::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
  }

  // The top and bottom of the first word box with the text.
  static std::pair<double, double> WordBox(const std::string& path, const std::string& text) {
    // With -bbox, pdftotext writes one word element per word, with distances measured down from
    // the top of the page; the final dash sends it to standard output.
    const std::string xml = testsupport::RunTool("pdftotext -bbox '" + path + "' -").Output;
    // Groups 1 and 2 are the top and bottom, group 3 the text. The raw string needs its own
    // delimiter because the pattern itself contains a closing parenthesis followed by a quote.
    // Being static, the expression is compiled once.
    static const std::regex kWord(
        R"re(<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), kWord), end; it != end; ++it)
      if ((*it)[3].str() == text) return {std::stod((*it)[1].str()), std::stod((*it)[2].str())};
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and zeros go back to the caller.
    ADD_FAILURE() << "no word " << text << " in " << path;
    return {0, 0};
  }
};

TEST_F(HeadingPdf, HeadingsReachTheOutlineAndKeepTheirSpacingAtTheStart) {
  // Saves the same three paragraphs with a chosen spacing before, in twentieths of a point, so
  // that two files differ in nothing else.
  const auto save = [](const std::string& before, const std::string& name) {
    auto document = LoadWithStyles(
        ParagraphStyle("Heading1", "", "<w:pPr><w:spacing w:before=\"" + before + "\"/></w:pPr>"),
        HeadingParagraph("Heading1", "", TextRun("Title")) +
            HeadingParagraph("Heading2", "", TextRun("Section")) + "<w:p>" + TextRun("Body") + "</w:p>");
    return testing::SavePdfToTempFile(*document, name);
  };
  const std::string spaced = save("360", "heading-spaced.pdf");
  const std::string flush = save("0", "heading-flush.pdf");

  const std::string outline = testsupport::RunTool("qpdf --json --json-key=outlines '" + spaced + "'").Output;
  // qpdf writes an item's kids before its title: the second level sits inside the first.
  const std::size_t kids = outline.find("\"kids\": [");
  const std::size_t section = outline.find("\"title\": \"Section\"");
  const std::size_t title = outline.find("\"title\": \"Title\"");
  // The whole outline is printed on failure, since the order checks below say little without it.
  ASSERT_NE(title, std::string::npos) << outline;
  ASSERT_NE(section, std::string::npos) << outline;
  EXPECT_LT(kids, section);
  EXPECT_LT(section, title);
  // Plain paragraphs must stay out of the outline.
  EXPECT_EQ(outline.find("\"title\": \"Body\""), std::string::npos);

  // 360 / 20 = 18 pt. Taking the difference of two files cancels the page margin and the font's
  // own height, and leaves the spacing that must survive at the top of the page.
  EXPECT_NEAR(WordBox(spaced, "Title").first - WordBox(flush, "Title").first, 18.0, 0.01);
  // pdffonts lists the fonts used in the file by name, so a bold face would show up as "Bold" in
  // its output.
  const std::string fonts = testsupport::RunTool("pdffonts '" + spaced + "'").Output;
  EXPECT_EQ(fonts.find("Bold"), std::string::npos) << "a heading style without bold draws regular text\n"
                                                   << fonts;
}

TEST_F(HeadingPdf, FidelityCaseHeadingsSitWhereWordPutsThem) {
  // The macro introduces the name shared, the folder that both the input document and the
  // reference PDF are read from.
  MARLUNE_REQUIRE_SHARED(shared);
  const std::string bytes = testsupport::ReadFileBytes(shared / "fidelity" / "case2.docx");
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto document = word::WordDocument::Load(&input);
  const std::string ours = testing::SavePdfToTempFile(*document, "case2.pdf");
  const std::string word = (shared / "fidelity" / "case2.word.pdf").string();
  // The bottoms of the boxes (near the baselines): the fonts differ, so the tops do not match.
  EXPECT_NEAR(WordBox(ours, "1").second, WordBox(word, "1").second, 0.5);
  EXPECT_NEAR(WordBox(ours, "2").second, WordBox(word, "2").second, 0.5);
}

}  // namespace
}  // namespace marlune::convert
