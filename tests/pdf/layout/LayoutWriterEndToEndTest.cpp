/*
 * Saves a document of spacers, page breaks and bookmarks through the real writer and lets outside
 * tools judge the file. The blocks are laid out so that each bookmark lands on a page of its own,
 * and pdfinfo must report those pages and no others.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../writer/WriterTestPages.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {
namespace {

// The first number on the line of the tool's output that holds the text.
int NumberOnLineWith(const std::string& output, const std::string& text) {
  // The number may stand before the text, as the page does before a destination's name, so the
  // search starts at the line's beginning. Without the text, or without a digit before the line
  // ends, the result is −1, which matches no expected page.
  const std::size_t at = output.find(text);
  if (at == std::string::npos) return -1;
  const std::size_t lineStart = output.rfind('\n', at) == std::string::npos ? 0 : output.rfind('\n', at) + 1;
  const std::size_t digit = output.find_first_of("0123456789", lineStart);
  return digit < output.find('\n', at) ? std::stoi(output.substr(digit)) : -1;
}

TEST(LayoutWriterEndToEnd, SpacersBreaksAndBookmarksMakeACheckedFile) {
  auto options = std::make_shared<PdfCreateOptions>();
  const double body =
      options->PageHeight().ToPoints() - options->MarginTop().ToPoints() - options->MarginBottom().ToPoints();
  PdfDocument document(options);
  document.AddBlock(std::make_shared<BookmarkBlock>(u"first"));
  document.AddBlock(std::make_shared<SpacerBlock>(100));
  document.AddBlock(std::make_shared<PageBreakBlock>(true));
  document.AddBlock(std::make_shared<BookmarkBlock>(u"second"));
  // One and a half page bodies cannot fit on page 2, so the bookmark after the spacer stands on
  // page 3. The break that ends the document must not add a fourth page.
  document.AddBlock(std::make_shared<SpacerBlock>(body * 1.5));
  document.AddBlock(std::make_shared<BookmarkBlock>(u"third"));
  document.AddBlock(std::make_shared<PageBreakBlock>());

  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  ASSERT_TRUE(file.starts_with("%PDF-"));

  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdfinfo"))
    GTEST_SKIP() << "qpdf or pdfinfo is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-layout-end-to-end.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const writertest::ToolRun info = writertest::RunTool("pdfinfo " + path.string());
  EXPECT_EQ(NumberOnLineWith(info.Output, "Pages:"), 3) << info.Output;
  const writertest::ToolRun dests = writertest::RunTool("pdfinfo -dests " + path.string());
  // The file goes only after the last tool has read it. The names below are searched with their
  // quotes, so that just a whole destination name matches.
  std::filesystem::remove(path);
  EXPECT_EQ(NumberOnLineWith(dests.Output, "\"first\""), 1) << dests.Output;
  EXPECT_EQ(NumberOnLineWith(dests.Output, "\"second\""), 2) << dests.Output;
  EXPECT_EQ(NumberOnLineWith(dests.Output, "\"third\""), 3) << dests.Output;
}

}  // namespace
}  // namespace marlune::pdf
