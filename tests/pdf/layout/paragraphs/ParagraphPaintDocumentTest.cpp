/*
 * Builds a 24-paragraph document through the model, saves it twice and requires identical bytes,
 * then reads the file back with command-line PDF tools. While adding runs, Build also appends
 * their text to a source string, which later serves as the expected text. The test needs the
 * DejaVu Sans family and skips without it; the byte comparison runs before the tools are looked
 * for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../writer/WriterTestPages.h"
#include "../PaintTestSupport.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {
namespace {

// Folds each run of whitespace into one space and drops it at both ends, so "a \n b " becomes "a
// b". Line and page breaks in extracted text then compare equal to the plain spaces of the source.
std::string Collapse(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\f' || c == '\t' || c == '\r';
    if (space && (out.empty() || out.back() == ' ')) continue;
    out.push_back(space ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// One styled piece of a paragraph.
struct Piece {
  std::u16string Text;
  // Runs after the text is set, so a style changes only the parameters it names.
  std::function<void(PdfTextRun::Parameters&)> Style;
};

// Turkish paragraphs in every alignment, each run in another style, built
// through the model and written through the real layout.
std::string Build(const std::shared_ptr<PdfCreateOptions>& options, std::u16string& source) {
  PdfDocument document(options);
  const std::u16string body =
      u"\u0130stanbul \u015Fubesi ile Ankara \u0131s\u0131 a\u011F\u0131 \u00E7\u00F6z\u00FCm\u00FC "
      u"fiyat listesi kaffi \u0130\u0131\u015E\u015F\u011E\u011F ";
  const std::vector<Piece> pieces = {
      {u"Kal\u0131n ", [](auto& p) { p.bold = true; }},
      {u"e\u011Fik ", [](auto& p) { p.italic = true; }},
      {u"alt\u0131 \u00E7izili ", [](auto& p) { p.underline = true; }},
      {u"\u00FCst\u00FC \u00E7izili ", [](auto& p) { p.strike = true; }},
      {u"k\u0131rm\u0131z\u0131 ",
       [](auto& p) {
         p.color = core::OfficeColor{200, 0, 0, 255};
       }},
      {u"\u00FCs", [](auto& p) { p.baseline = PdfTextBaseline::Superscript; }},
      {u" vurgulu ",
       [](auto& p) {
         p.backgroundColor = core::OfficeColor{255, 235, 100, 255};
       }},
      {u"ba\u011Flant\u0131 ", [](auto& p) { p.linkUri = u"https://example.com/fatura"; }},
  };
  const PdfAlign alignments[] = {PdfAlign::Left, PdfAlign::Center, PdfAlign::Right, PdfAlign::Justify};
  // 24 paragraphs over four alignments give six of each, through i % 4 below.
  for (int i = 0; i < 24; ++i) {
    document.AddParagraph(
        [&](PdfParagraph& paragraph) {
          for (int k = 0; k < 3; ++k) {
            paragraph.AddRun(paragraph.CreateRun(body));
            source += body;
          }
          // Runs and source grow in the same order; a piece added to only one of them would break
          // the text comparison.
          for (const Piece& piece : pieces) {
            PdfTextRun::Parameters parameters;
            parameters.text = piece.Text;
            piece.Style(parameters);
            paragraph.AddRun(PdfTextRun::Create(parameters));
            source += piece.Text;
          }
          // Stands for the paragraph break. The last piece already ends in a space, and Collapse
          // folds the two into one.
          source += u" ";
        },
        nullptr, alignments[i % 4]);
  }
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(ParagraphPaintDocument, StyledTurkishParagraphsOverPages) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!sans) GTEST_SKIP() << "DejaVu fonts are not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  std::u16string source;
  const std::string file = Build(options, source);
  std::u16string again;
  // Each call creates its own document, so only the options are shared between the two saves.
  EXPECT_EQ(Build(options, again), file) << "two layouts give identical bytes";
  ASSERT_TRUE(file.starts_with("%PDF-"));

  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-paint-document.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  const writertest::ToolRun text = writertest::RunTool("pdftotext -enc UTF-8 " + path.string() + " -");
  const writertest::ToolRun info = writertest::RunTool("pdfinfo " + path.string());
  const writertest::ToolRun urls = writertest::RunTool("pdfinfo -url " + path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(check.Status, 0) << check.Output;
  // Both sides are collapsed because the source itself holds double and trailing spaces.
  EXPECT_EQ(Collapse(text.Output), Collapse(core::text::Utf16ToUtf8(source)));
  // The newline in the pattern keeps a count such as 12 from matching.
  EXPECT_EQ(info.Output.find("Pages:           1\n"), std::string::npos) << "more than one page";
  // One link per paragraph: the linked run is a single word, so no line break inside it can split
  // the link in two.
  EXPECT_EQ(painttest::Count(urls.Output, "https://example.com/fatura"), 24) << urls.Output;
}

}  // namespace
}  // namespace marlune::pdf
