/*
 * Feeds the writer a custom layout step that wraps Turkish words, paints them page by page with
 * WriteRichParagraph and returns the finished pages. Save runs that step through a real document
 * save, and the test compares two saves byte by byte. It then validates the file with qpdf and
 * checks the extracted text and the links. The font must be registered in the options before
 * anything is measured, since wrapping and painting both use them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../writer/WriterTestPages.h"
#include "../PaintTestSupport.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/text/Utf.h"
#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"

namespace marlune::pdf {
namespace paragraph_paint_file_test {
namespace {

constexpr double kFrameX = 72;
constexpr double kFrameWidth = 300;
constexpr double kLeading = 15.4;
// With every line at the default height, twelve baselines run from 720 down to 720 - 11 * 15.4 =
// 550.6.
constexpr std::size_t kLinesPerPage = 12;

// Turkish words with every dotted and dotless letter and a ligature.
std::vector<std::u16string> TurkishWords(int count) {
  static const std::u16string kWords[] = {u"\u0130stanbul",
                                          u"\u0131s\u0131k",
                                          u"\u015Eirket",
                                          u"\u015Fube",
                                          u"\u011Eeyve",
                                          u"\u011Fda",
                                          u"fiyat",
                                          u"kaffi",
                                          u"\u00E7\u00F6z\u00FCm",
                                          u"\u00FCr\u00FCn",
                                          u"yaz\u0131l\u0131m",
                                          u"ba\u011Flant\u0131"};
  std::vector<std::u16string> words;
  // The modulus must equal the number of entries in kWords. 200 words make 16 full rounds and the
  // first 8 entries again.
  for (int i = 0; i < count; ++i) words.push_back(kWords[i % 12]);
  return words;
}

// Lays the words out as justified lines, a fixed number per page, each page
// painted as one slice with a link over its first word and a highlight
// behind its second line.
PdfWriter::LayoutStep PaintedLayout(const std::vector<std::u16string>& words) {
  // The words are captured by value because the step runs later, during the save.
  return [words](PdfDocument& document, const PdfCreateOptions&, const core::CancellationToken&) {
    PdfCreateOptions& options = *document.Options();
    std::vector<RichLine> lines = painttest::WrapWords(words, kFrameWidth, &options);
    PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 24);
    PdfRunList runs;
    // The run list stays empty: the block supplies the alignment, while the text comes from the
    // wrapped lines in each request.
    const auto block = std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Justify, std::nullopt, nullptr);
    // Each pass copies up to twelve lines; the min keeps the end of the last slice inside the
    // vector. Styling below changes the copies, not the wrapped lines.
    for (std::size_t first = 0; first < lines.size(); first += kLinesPerPage) {
      std::vector<RichLine> slice(
          lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), first + kLinesPerPage)));
      slice[0].Segments[0] = painttest::Styled(slice[0].Segments[0], [](RichSegFields& f) {
        f.Extras = testing::LinkExtras(u"https://example.com/fatura");
      });
      // The last page may hold a single line, which has no second line to highlight.
      if (slice.size() > 1) {
        for (RichSeg& segment : slice[1].Segments)
          segment = painttest::Styled(segment, [](RichSegFields& f) {
            f.Extras = testing::ShadingExtras(core::OfficeColor{255, 240, 120, 255});
          });
      }
      PdfWriter::Page page;
      std::string content;
      RichParagraphPaintRequest request;
      request.Content = &content;
      request.Block = block.get();
      request.Lines = &slice;
      request.Options = &options;
      request.FirstBaseline = 720;
      request.FontSize = 11;
      request.DefaultLineHeight = kLeading;
      // Links are collected straight into the page, so this pointer has to be used before the page
      // is moved into the result.
      request.Annotations = &page.Annotations;
      request.X = kFrameX;
      request.Width = kFrameWidth;
      // Tells the painter that the slice's last line is not the paragraph's last. With 20 lines
      // the first page gives 12 < 20, true, and the second 24 < 20, false.
      request.Continues = first + kLinesPerPage < lines.size();
      WriteRichParagraph(request);
      page.Content = result.ContentStore->Store(content);
      // The painter does not mark the font of plain text, so the layout step has to do it.
      page.UsedFonts.Add(PdfStandardFont::Helvetica);
      result.Pages.push_back(std::move(page));
    }
    return result;
  };
}

// Folds whitespace runs to one space and trims the ends. The form feed matters here: pdftotext
// writes one after each page, the last included.
std::string Collapse(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\f' || c == '\t';
    if (space && (out.empty() || out.back() == ' ')) continue;
    out.push_back(space ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Uses a new document per call. The check inside is an EXPECT because a fatal ASSERT cannot be
// used in a function that returns a value.
std::string Save(const std::shared_ptr<PdfCreateOptions>& options, const std::vector<std::u16string>& words) {
  PdfDocument document(options);
  // The preflight passes: every letter is in the embedded font.
  EXPECT_TRUE(AnalyzeTextEncoding(document, {}).empty());
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep(PaintedLayout(words)));
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(ParagraphPaintFile, TurkishJustifiedPagesInAnEmbeddedFont) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!sans) GTEST_SKIP() << "DejaVu fonts are not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  const std::vector<std::u16string> words = TurkishWords(200);
  const std::string file = Save(options, words);
  ASSERT_TRUE(file.starts_with("%PDF-"));
  EXPECT_EQ(Save(options, words), file) << "two layouts give identical bytes";

  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-paint-turkish.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const writertest::ToolRun text = writertest::RunTool("pdftotext -enc UTF-8 " + path.string() + " -");
  const writertest::ToolRun urls = writertest::RunTool("pdfinfo -url " + path.string());
  std::filesystem::remove(path);
  std::u16string source;
  // Joins with single spaces and no leading one, so the source is already in collapsed form and
  // only the tool output needs folding.
  for (const std::u16string& word : words) source += (source.empty() ? u"" : u" ") + word;
  EXPECT_EQ(Collapse(text.Output), core::text::Utf16ToUtf8(source));
  // PaintedLayout puts one link on each page, so two links also mean two pages, that is 13 to 24
  // lines.
  EXPECT_EQ(painttest::Count(urls.Output, "https://example.com/fatura"), 2) << urls.Output;
}

}  // namespace
}  // namespace paragraph_paint_file_test
}  // namespace marlune::pdf
