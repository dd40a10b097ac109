/*
 * Wraps a paragraph holding two boxes and a rule, paints it on one page, saves it as a whole PDF
 * and lets outside tools read it back. Layout returns the step that the document's write step runs
 * during saving: it wraps Runs, paints into a string and puts that string into the result's
 * content store. The qpdf and pdftotext checks need both tools and are skipped without them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../writer/WriterTestPages.h"
#include "../PaintTestSupport.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"

namespace marlune::pdf {
namespace inline_element_paint_file_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// A paragraph with boxes between its words and a two-band rule of its own
// line, wrapped and painted on one page.
std::vector<PdfTextRunPtr> Runs() {
  // The swatch has a fill, a border and alt text with letters outside ASCII, while the frame has a
  // border only, so one file exercises both kinds of box.
  PdfInlineBox::Settings swatch;
  swatch.Fill = core::OfficeColor(200, 30, 30, 255);
  swatch.BorderColor = core::OfficeColor(0, 0, 0, 255);
  swatch.AltText = u"K\u0131rm\u0131z\u0131";
  PdfInlineBox::Settings frame;
  frame.BorderColor = core::OfficeColor(0, 0, 200, 255);
  auto rule = std::make_shared<const PdfInlineRule>(Points(1.5), core::OfficeColor(0, 120, 0, 255),
                                                    std::nullopt, Points(4));
  // The copy keeps the first band and adds a thinner one at offset 1, below the first at 4.
  rule = std::make_shared<const PdfInlineRule>(*rule, 0.5, core::OfficeColor(0, 120, 0, 255), 1);
  return {PdfTextRun::Normal(u"Toplam "),
          std::make_shared<PdfTextRun>(
              std::make_shared<const PdfInlineBox>(Points(12), Points(12), Points(-2), swatch), nullptr),
          PdfTextRun::Normal(u" tutar ve "),
          std::make_shared<PdfTextRun>(
              std::make_shared<const PdfInlineBox>(Points(40), Points(24), Points(-4), frame), nullptr),
          PdfTextRun::Normal(u" kutu.\n"),
          PdfTextRun::Inline(rule, PdfTextRun::Normal(u"")),
          PdfTextRun::Normal(u"\nSon satir.")};
}

PdfWriter::LayoutStep Layout() {
  return [](PdfDocument& document, const PdfCreateOptions&, const core::CancellationToken&) {
    // The lambda takes the options from the document, because its own options parameter is const
    // and this reference is not.
    PdfCreateOptions& options = *document.Options();
    const std::vector<PdfTextRunPtr> runs = Runs();
    RichRunBreakRequest wrap;
    wrap.Runs = runs;
    wrap.MaxWidth = 300;
    wrap.FontSize = 11;
    wrap.LineHeight = 13.2;
    wrap.Options = &options;
    const RichWrapResult wrapped = WrapRichRunsCoreWithFirstLineOrigin(wrap);
    PdfWriter::LayoutResult result;
    // The page keeps only what Store returns, so the store travels in the result and stays alive
    // after this lambda has ended.
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
    PdfWriter::Page page;
    std::string content;
    painttest::PaintWrappedLines(content, wrapped, options, 720);
    page.Content = result.ContentStore->Store(content);
    // The painter was given a string and no page, so the font behind the text has to be recorded
    // on the page here.
    page.UsedFonts.Add(PdfStandardFont::Helvetica);
    result.Pages.push_back(std::move(page));
    return result;
  };
}

TEST(InlineElementPaintFile, BoxesAndRulesInAParagraphWriteAValidFile) {
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep(Layout()));
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  // This check needs no tool, so it holds even where the rest is skipped.
  ASSERT_TRUE(file.starts_with("%PDF-"));
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-inline-elements.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  // The final dash sends the extracted text to standard output, where RunTool can collect it.
  const writertest::ToolRun text = writertest::RunTool("pdftotext -enc UTF-8 " + path.string() + " -");
  // Both results are already in memory, so the file can go before the checks and a failure leaves
  // nothing behind.
  std::filesystem::remove(path);
  // qpdf exits with 0 only when it finds neither errors nor warnings.
  EXPECT_EQ(check.Status, 0) << check.Output;
  // One word stands before the first box and the other after the second, so text on both sides of
  // the interruptions must survive.
  EXPECT_NE(text.Output.find("Toplam"), std::string::npos) << text.Output;
  EXPECT_NE(text.Output.find("kutu."), std::string::npos) << text.Output;
}

}  // namespace
}  // namespace inline_element_paint_file_test
}  // namespace marlune::pdf
