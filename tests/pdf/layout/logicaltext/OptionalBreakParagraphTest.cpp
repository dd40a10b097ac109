// A paragraph that is one word broken at zero-width spaces reads back as
// that word, on whatever lines it was painted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FlowTestSupport.h"
#include "../PaintTestSupport.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {
namespace {

using painttest::WordSegment;

TEST(OptionalBreakParagraph, TheSpanBracketsTheTextObjectInsideItsGraphicsState) {
  PdfCreateOptions options;
  // Without embedding the text is set in a standard font, which the check for Helvetica at the end
  // relies on.
  options.DefaultFontEmbeddingEnabled = false;
  const PdfRunList runs{PdfTextRun::Normal(u"Fatura\u200Bnumarasi")};
  const RichParagraphBlock block(&runs, PdfAlign::Center, std::nullopt, nullptr);
  // The two lines are built by hand as wrapping would leave them, with the zero-width space at the
  // end of the first, so the test needs no line breaking and knows the segment's width.
  std::vector<RichLine> lines(2);
  lines[0].Segments.push_back(WordSegment(u"Fatura\u200B", &options, false));
  lines[1].Segments.push_back(WordSegment(u"numarasi", &options, false));
  PdfWriter::Page page;
  std::string content;
  RichParagraphPaintRequest request;
  request.Content = &content;
  request.Block = &block;
  request.Lines = &lines;
  request.Options = &options;
  request.FirstBaseline = 700;
  request.FontSize = 11;
  request.DefaultLineHeight = 13;
  request.Page = &page;
  request.X = 72;
  request.Width = 200;
  request.TextGraphicsState = "GS1";
  WriteRichParagraph(request);

  const std::string span =
      "/Span << /ActualText " + PdfSyntaxEscaper::TextString(u"Faturanumarasi") + " >> BDC\n";
  const std::size_t opened = content.find(span);
  ASSERT_NE(opened, std::string::npos) << content;
  // Everything before the span must be exactly the saved state and its GS1 setting. A span opened
  // earlier would straddle the q that its closing EMC stands inside.
  EXPECT_EQ(content.substr(0, opened), "q\n/GS1 gs\n") << "the span opens inside the text's state";
  // The first Q after the span's start ends the opening anchor, so the BT found after it belongs
  // to the paragraph's own text and not to the anchor.
  const std::size_t text = content.find("BT\n", content.find("Q\n", opened));
  const std::size_t closed = content.find("EMC\n");
  ASSERT_NE(text, std::string::npos);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_LT(text, closed);
  EXPECT_EQ(content.substr(closed), "EMC\nQ\nQ\n") << "span, anchor's state, then the text's state close";
  // The first line is centred: both anchors stand at its origin, where its
  // text starts (twice: the line's matrix and the segment's).
  const std::string origin =
      "1 0 0 1 " + FormatAuthoredLayoutNumber(72 + (200 - lines[0].Segments[0].Width()) / 2);
  // The search string covers the matrix only up to x. Cutting from there to the end of the line
  // adds the baseline and the operator, so the count of 4 (two anchors, plus the line's and the
  // segment's matrix) takes in full matrices alone.
  const std::size_t at = content.find(origin);
  ASSERT_NE(at, std::string::npos) << content;
  EXPECT_EQ(painttest::Count(content, content.substr(at, content.find('\n', at) - at)), 4) << content;
  EXPECT_TRUE(page.UsedFonts.Contains(PdfStandardFont::Helvetica)) << "the anchors' face is the page's";

  // Text that is already inside a span opens none.
  std::string nested;
  // The same request is painted again into a fresh string, so the flag is the one input that
  // differs in what the span depends on.
  request.Content = &nested;
  request.InsideActualText = true;
  WriteRichParagraph(request);
  EXPECT_EQ(nested.find("/Span"), std::string::npos) << nested;
}

TEST(OptionalBreakParagraph, AWordWrappedAtZeroWidthSpacesIsExtractedWhole) {
  std::u16string word;
  std::u16string plain;
  // Each round adds the same six letters to both strings, and a break only to the first. The
  // result is a single word of 240 letters with no place to wrap but the zero-width spaces.
  for (int i = 0; i < 40; ++i) {
    word += u"Kelime\u200B";
    plain += u"Kelime";
  }
  PdfDocument document(layoutflowtest::LetterOptions());
  document.AddBlock(layoutflowtest::Paragraph(word));
  const std::string file = layoutflowtest::Save(document);
  // Layout and saving have already run here, so a machine without the tools still exercises them
  // before the test is skipped.
  if (!writertest::ToolAvailable("pdftotext") || !writertest::ToolAvailable("qpdf"))
    GTEST_SKIP() << "pdftotext or qpdf missing";
  const auto path = writertest::SaveTemporary(file, "optional-break.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const std::string text = writertest::RunTool("pdftotext " + path.string() + " -").Output;
  std::filesystem::remove(path);
  // Only the output up to the first line end or page end is compared. Had the painted lines been
  // read one by one, this piece would hold just the first of them. Narrowing the UTF-16 units to
  // char works because the word is plain ASCII.
  EXPECT_EQ(text.substr(0, text.find_first_of("\n\f")), std::string(plain.begin(), plain.end())) << text;
}

}  // namespace
}  // namespace marlune::pdf
