// Paragraphs with equations: pieces in reading order, each in its own run's
// formatting, equations as their linear text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/StyleSheetFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::convert {
namespace native_equation_content_test {
namespace {

using testing::CapturingFlow;

const std::string kMathNs = "http://schemas.openxmlformats.org/officeDocument/2006/math";

// The properties element is written even when empty, and before the content, where
// WordprocessingML expects it. Both arguments are inserted as markup, so special characters must
// already be escaped.
std::string Paragraph(const std::string& content, const std::string& properties = "") {
  return "<w:p xmlns:m=\"" + kMathNs + "\"><w:pPr>" + properties + "</w:pPr>" + content + "</w:p>";
}

std::string Math(const std::string& text) {
  return "<m:oMath><m:r><m:t>" + text + "</m:t></m:r></m:oMath>";
}

// Preserved space keeps the blanks at the ends of texts such as "Area ", which the expected pieces
// include.
std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Keeps the captured output together with the options, because rendering adds its warnings to the
// options and tests read both afterwards.
struct Rendered {
  CapturingFlow Flow;
  WordPdfExportOptions Options;
};

// The document ends with this function, so a test can examine just what the flow and the options
// have kept.
std::unique_ptr<Rendered> Render(const std::string& body, const std::string& styles = "") {
  auto document = testing::LoadWithStyles(styles, body);
  auto rendered = std::make_unique<Rendered>();
  testing::RenderBody(*document, rendered->Flow, &rendered->Options);
  return rendered;
}

// The texts of the first paragraph's runs.
std::vector<std::string> Texts(const Rendered& rendered) {
  std::vector<std::string> texts;
  // Without a paragraph there is no index 0 to ask for. The empty list then fails the caller's
  // comparison.
  if (rendered.Flow.Paragraphs.empty()) return texts;
  for (const pdf::PdfTextRunPtr& run : rendered.Flow.Runs(0))
    texts.push_back(core::text::Utf16ToUtf8(run->Text()));
  return texts;
}

TEST(NativeEquationContent, PiecesKeepTheirOwnRunsFormatting) {
  auto rendered =
      Render(Paragraph(TextRun("Area ", "<w:b/>") + Math("A=πr^2") + TextRun(" is it.", "<w:i/>")));
  // The pieces are compared first, so that the three runs indexed below are known to exist.
  ASSERT_EQ(Texts(*rendered), (std::vector<std::string>{"Area ", "A=πr^2", " is it."}));
  const auto& runs = rendered->Flow.Runs(0);
  EXPECT_TRUE(runs[0]->Bold());
  EXPECT_FALSE(runs[0]->Italic());
  // The equation stands between a bold and an italic run and must take neither format.
  EXPECT_FALSE(runs[1]->Bold());
  EXPECT_FALSE(runs[1]->Italic());
  EXPECT_TRUE(runs[2]->Italic());
  EXPECT_TRUE(rendered->Options.ExportWarnings.empty());
}

TEST(NativeEquationContent, WhatAnEquationParagraphShows) {
  using V = std::vector<std::string>;
  // The style is supplied to the table cases too, but the paragraph after the loop is the one that
  // uses it.
  const std::string hiddenStyle =
      "<w:style w:type=\"paragraph\" w:styleId=\"Hidden\"><w:rPr><w:vanish/></w:rPr></w:style>";
  const struct {
    const char* name;
    std::string body;
    V expected;
  } cases[] = {
      {"a hidden run adds nothing", Paragraph(TextRun("a") + TextRun("secret", "<w:vanish/>") + Math("x")),
       V{"a", "x"}},
      {"a page break is a line break",
       Paragraph("<w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t></w:r>" + Math("x")),
       V{"a", "\n", "b", "x"}},
      {"a comment reference adds nothing",
       Paragraph("<w:r><w:commentReference w:id=\"1\"/></w:r>" + Math("x")), V{"x"}},
      {"a simple EQ field shows its result",
       Paragraph(TextRun("half: ") + "<w:fldSimple w:instr=\" EQ \\f(1,2) \">" + TextRun("½") +
                 "</w:fldSimple>"),
       V{"half: ", "½"}},
      {"a complex EQ field shows its result",
       Paragraph(TextRun("root: ") + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>" +
                 "<w:r><w:instrText> EQ \\r(2) </w:instrText></w:r>" +
                 "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + TextRun("√2") +
                 "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
       V{"root: ", "√2"}},
      {"a display equation", Paragraph("<m:oMathPara>" + Math("E=mc^2") + "</m:oMathPara>"), V{"E=mc^2"}},
  };
  for (const auto& c : cases) {
    auto rendered = Render(c.body, hiddenStyle);
    EXPECT_EQ(Texts(*rendered), c.expected) << c.name;
    // The page break in the second case must appear as a line break run and must not also reach
    // the flow as a forced break. The other cases expect none either.
    EXPECT_EQ(std::count(rendered->Flow.Recorder.Calls.begin(), rendered->Flow.Recorder.Calls.end(),
                         "PageBreak forced"),
              0)
        << c.name;
  }
  auto hidden = Render(Paragraph(TextRun("a") + Math("x"), "<w:pStyle w:val=\"Hidden\"/>"), hiddenStyle);
  // A hidden paragraph may leave no paragraph at all or one whose runs are empty; both meet this
  // check.
  for (const auto& paragraph : hidden->Flow.Paragraphs) {
    for (const pdf::PdfTextRunPtr& run : *paragraph.Paragraph->Runs()) EXPECT_EQ(run->Text(), u"");
  }
}

TEST(NativeEquationContent, ATabTakesTheNextRenderableStop) {
  // The tab character lies inside one text run and must split it into "a", the tab and "b". The
  // tab run then carries the centre alignment of the stop at 2880 twips, which is 2 inches.
  auto rendered = Render(
      Paragraph(TextRun("a\tb") + Math("x"), "<w:tabs><w:tab w:val=\"center\" w:pos=\"2880\"/></w:tabs>"));
  ASSERT_EQ(Texts(*rendered), (std::vector<std::string>{"a", "\t", "b", "x"}));
  EXPECT_EQ(rendered->Flow.Runs(0)[1]->TabAlignment(), pdf::PdfTabAlignment::Center);
}

// An equation without text gives one warning that names its place. Readable equations, in the body
// and in a table cell, give none.
TEST(NativeEquationContent, OnlyAnEquationThatReadsAsNothingIsReported) {
  auto blank = Render(Paragraph(TextRun("empty: ") + "<m:oMath/>"));
  ASSERT_EQ(blank->Options.ExportWarnings.size(), 1u);
  EXPECT_EQ(blank->Options.ExportWarnings[0].Code(), "native-body-equation-unsupported");
  EXPECT_EQ(blank->Options.ExportWarnings[0].Source(), "body paragraph");
  auto shown =
      Render(Paragraph(Math("x")) + "<w:tbl><w:tr><w:tc>" + Paragraph(Math("y")) + "</w:tc></w:tr></w:tbl>");
  EXPECT_TRUE(shown->Options.ExportWarnings.empty());
}

TEST(NativeEquationContent, ACellShowsItsPiecesInOrder) {
  auto rendered = Render("<w:tbl><w:tr><w:tc>" + Paragraph(TextRun("b: ", "<w:b/>") + Math("y=2")) +
                         "</w:tc></w:tr></w:tbl>");
  ASSERT_EQ(rendered->Flow.Tables.size(), 1u);
  const auto& cell = rendered->Flow.Tables[0]->Rows()[0][0];
  // The cell's text is its runs put together: "b: " from the bold run and "y=2" from the equation.
  EXPECT_EQ(cell->Text(), u"b: y=2");
  ASSERT_EQ(cell->Runs().size(), 2u);
  EXPECT_TRUE(cell->Runs()[0]->Bold());
  EXPECT_FALSE(cell->Runs()[1]->Bold());
}

TEST(NativeEquationContent, MathNestedTooDeeplyEndsTheConversion) {
  std::string open;
  std::string close;
  // The 300 boxes exceed the limit of 256 named in the expected message. Opening and closing tags
  // grow together, so the markup stays well formed and the depth is what makes it fail.
  for (int i = 0; i < 300; ++i) {
    open += "<m:box>";
    close += "</m:box>";
  }
  auto document = testing::LoadWithStyles(
      "", Paragraph("<m:oMath>" + open + "<m:r><m:t>x</m:t></m:r>" + close + "</m:oMath>"));
  try {
    // The error must leave the conversion as an exception. If the call returns, the next line
    // fails the test, and an exception of another type is not caught here.
    ConvertToPdfWithEvidence(document.get());
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "OMML equation nesting exceeds the configured 256-level projection limit.");
  }
}

}  // namespace
}  // namespace native_equation_content_test
}  // namespace marlune::convert
