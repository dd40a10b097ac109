/*
 * Writes whole documents with a table of contents and checks that its entries show the pages where
 * their destinations end up. WriteContents builds the document and returns the saved bytes, which
 * external PDF tools then read back. An entry and its page are joined only by name: the entry's
 * destination must match a bookmark laid out in the same document. The remaining tests cover a
 * name without a bookmark and the checks on options and entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "../../writer/WriterTestPages.h"
#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/running/PdfTableOfContents.h"

namespace marlune::pdf {
namespace {

PdfTableOfContentsEntryPtr Entry(const std::u16string& title, std::int32_t level,
                                 const std::u16string& name) {
  return std::make_shared<PdfTableOfContentsEntry>(title, std::nullopt, level, name);
}

// A table of contents of the given entries, then one page per heading that
// writes its destination.
std::string WriteContents(const std::vector<PdfTableOfContentsEntryPtr>& entries,
                          const std::vector<std::u16string>& destinations) {
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  PdfTableOfContentsOptions options;
  options.Title = std::nullopt;
  options.MaxLevel = 3;
  options.Entries = entries;
  document.AddBlock(std::make_shared<TableOfContentsBlock>(&options));
  // The contents fill page 1 and each name starts a new page, so a, b, c and d land on pages 2, 3,
  // 4 and 5.
  for (const std::u16string& name : destinations) {
    document.AddBlock(std::make_shared<PageBreakBlock>(true));
    document.AddBlock(std::make_shared<BookmarkBlock>(name));
    document.AddParagraph(
        [&](PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(u"Chapter " + name)); }, nullptr,
        PdfAlign::Left);
  }
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  // The iterator pair copies the full byte range, so zero bytes inside the PDF do not cut the
  // string short.
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

TEST(TableOfContentsFlow, EntriesShowThePagesTheirDestinationsLandOn) {
  const std::string file = WriteContents({Entry(u"Intro", 1, u"a"), Entry(u"Details", 2, u"b"),
                                          Entry(u"Deep", 4, u"c"), Entry(u"Summary", 1, u"d")},
                                         {u"a", u"b", u"c", u"d"});
  // The document is written before this check, so a failure while saving shows even where the
  // tools are absent.
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-toc-flow.pdf");
  EXPECT_EQ(writertest::RunTool("qpdf --check " + path.string()).Status, 0);
  // Only page 1 is extracted, which keeps the chapter pages out of the text searched below.
  const std::string text = writertest::RunTool("pdftotext -layout -f 1 -l 1 " + path.string() + " -").Output;
  // The QDF form is uncompressed and puts each dictionary key on its own line, so grep's line
  // count is the number of GoTo actions: one each for Intro, Details and Summary.
  const std::string annotations = writertest::RunTool("qpdf --qdf --object-streams=disable " + path.string() +
                                                      " - | grep -a -c '/S /GoTo'")
                                      .Output;
  std::filesystem::remove(path);
  EXPECT_NE(text.find("Intro"), std::string::npos);
  // Each title, its leader dots and its destination's page.
  for (const char* line : {"Intro\\.+ ?2\n", "Details\\.+ ?3\n", "Summary\\.+ ?5\n"})
    EXPECT_TRUE(std::regex_search(text, std::regex(line))) << line << "\n" << text;
  // Level 4 is outside the levels; the first pass's placeholders are gone.
  EXPECT_EQ(text.find("Deep"), std::string::npos);
  EXPECT_EQ(text.find("0000"), std::string::npos);
  EXPECT_EQ(annotations.substr(0, 1), "3");
}

TEST(TableOfContentsFlow, ADestinationNoBlockWritesFailsTheLayout) {
  try {
    // Only the bookmark a exists, so the Intro entry resolves and the error has to name the other
    // destination.
    WriteContents({Entry(u"Intro", 1, u"a"), Entry(u"Lost", 1, u"missing")}, {u"a"});
    FAIL() << "the layout was accepted";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "Table of contents destination 'missing' was not emitted by the final layout.");
  }
}

TEST(TableOfContentsFlow, OptionsAreCheckedWhenABlockTakesThem) {
  PdfTableOfContentsOptions options;
  options.MinLevel = 4;
  options.MaxLevel = 2;
  EXPECT_THROW(TableOfContentsBlock{&options}, core::ArgumentError);
  // With MaxLevel still 2 the two levels are in order again, so this failure comes from the range
  // of MinLevel alone.
  options.MinLevel = 0;
  EXPECT_THROW(TableOfContentsBlock{&options}, core::ArgumentOutOfRangeError);
  const TableOfContentsBlock defaults(nullptr);
  EXPECT_EQ(defaults.Options().Title, u"Contents");
  EXPECT_EQ(defaults.Options().IndentPerLevel().ToPoints(), 14);
  EXPECT_EQ(Entry(u"Intro", 1, u"a")->LinkContents(), u"Intro");
  // Level 10 is refused when the entry is made, whereas level 4 above is a valid entry that the
  // table's MaxLevel of 3 leaves out.
  EXPECT_THROW(Entry(u"Intro", 10, u"a"), core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::pdf
