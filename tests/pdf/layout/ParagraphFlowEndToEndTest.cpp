/*
 * Saves forty long paragraphs as one document, has qpdf check the file, and looks for each
 * paragraph's opening words in the text pdftotext extracts. Saving comes before the check for the
 * tools, so it is exercised even where the rest is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../writer/WriterTestPages.h"
#include "pdf/model/PdfBlocks.h"
#include "pdf/model/PdfDocument.h"

namespace marlune::pdf {
namespace {

// Turns each run of whitespace into one space and drops it at the start, so a label still matches
// when a line or page break falls inside it. "\fItem\nA. " becomes "Item A. ", with the trailing
// space kept.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (space) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

TEST(ParagraphFlowEndToEnd, ParagraphsOverSeveralPagesMakeACheckedFileWithTheirText) {
  auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  const std::u16string sentence =
      u"Invoice summary for the quarter with every open balance listed by due date and amount. ";
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetWidowControl(true);
  // The letters repeat after 26, so paragraphs 0 and 26 both open with "Item A.".
  for (int i = 0; i < 40; ++i) {
    std::u16string text = u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u". ";
    for (int k = 0; k < 6; ++k) text += sentence;
    document.AddParagraph([&](PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(text)); },
                          style, i % 2 == 0 ? PdfAlign::Justify : PdfAlign::Left);
  }
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-paragraph-flow.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const writertest::ToolRun text = writertest::RunTool("pdftotext " + path.string() + " -");
  std::filesystem::remove(path);
  const std::string words = Collapsed(text.Output);
  // Every paragraph is there, in order, with its first words intact.
  std::size_t at = 0;
  for (int i = 0; i < 40; ++i) {
    const std::string label = std::string("Item ") + static_cast<char>('A' + i % 26) + ". Invoice summary";
    const std::size_t found = words.find(label, at);
    ASSERT_NE(found, std::string::npos) << label << " after " << at;
    // Searching on from the end of the last match is what proves the order, and it makes the
    // second "Item A." a different paragraph from the first.
    at = found + label.size();
  }
  // pdftotext ends each page with a form feed, so this asks for at least three pages. It counts in
  // the raw output because Collapsed has replaced the form feeds.
  EXPECT_GE(std::count(text.Output.begin(), text.Output.end(), '\f'), 3);
}

}  // namespace
}  // namespace marlune::pdf
