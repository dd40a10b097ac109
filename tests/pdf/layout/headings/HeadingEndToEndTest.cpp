/*
 * Builds whole documents with headings, saves them to memory and has outside tools read the result
 * back. One test compares the outline tree, a link and the page text; the other compares the fonts
 * the file names with the faces its headings need. Building and saving run on any machine that
 * reaches them, but the checks on the file are skipped where a tool is missing. The second test
 * also needs the DejaVu fonts before it can begin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../writer/WriterTestPages.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {
namespace {

// Each "title" of the outline tree in qpdf's JSON, in the order written,
// with the depth of arrays it stands in (1 for the top level).
std::vector<std::pair<std::string, int>> OutlineTitles(const std::string& json) {
  // A small scan that relies on the spacing qpdf gives its JSON and is no general parser. Other
  // strings are stepped over, so that a bracket inside one cannot change the depth. A title is
  // read up to the next quote, so the titles under test must contain no quotes.
  std::vector<std::pair<std::string, int>> titles;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      // An escaped character is passed over along with its backslash, so that \" does not end the
      // string.
      if (c == '\\') ++i;
      if (c == '"') inString = false;
      continue;
    }
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c != '"') continue;
    static const std::string kKey = "\"title\": \"";
    // This test has to come before string mode is entered, because the key itself opens with a
    // quote. The pattern ends with the quote that opens the value, so start is the title's first
    // character. Setting i to the closing quote lets the loop go on just after it.
    if (json.compare(i, kKey.size(), kKey) == 0) {
      const std::size_t start = i + kKey.size();
      const std::size_t end = json.find('"', start);
      titles.emplace_back(json.substr(start, end - start), depth);
      i = end;
      continue;
    }
    inString = true;
  }
  return titles;
}

TEST(HeadingEndToEnd, HeadingsBecomeANestedOutlineOfACheckedFile) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->OutlinesFromHeadings = true;
  PdfDocument document(options);
  const std::u16string sentence =
      u"Every open balance is listed by due date and amount with its reference number. ";
  const auto paragraph = [&](int sentences) {
    std::u16string text;
    for (int k = 0; k < sentences; ++k) text += sentence;
    document.AddParagraph([&](PdfParagraph& p) { p.AddRun(p.CreateRun(text)); });
  };
  document.Heading(1, u"Report", [](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Report")); });
  for (int section = 1; section <= 6; ++section) {
    // The number is made from a single character, which works for sections 1 to 9.
    const std::u16string title = u"Section " + std::u16string(1, static_cast<char16_t>(u'0' + section));
    document.Heading(2, title, [&](PdfParagraph& p) { p.AddRun(p.CreateRun(title)); });
    paragraph(25);
  }
  // This heading is added as a block with level 1, so it ends the nesting under "Report" and
  // stands beside it in the outline.
  document.AddBlock(std::make_shared<HeadingBlock>(1, u"Links", PdfAlign::Center, std::nullopt,
                                                   u"https://example.com/links"));
  paragraph(2);

  // Saving comes before the search for the tools, so an exception while writing fails the test
  // even on a machine without them.
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-headings.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const writertest::ToolRun json = writertest::RunTool("qpdf --json --json-key=outlines " + path.string());
  // The qdf form is uncompressed and has no object streams, so the link's address can be found as
  // plain text.
  const writertest::ToolRun links =
      writertest::RunTool("qpdf --qdf --object-streams=disable " + path.string() + " -");
  const writertest::ToolRun text = writertest::RunTool("pdftotext " + path.string() + " -");
  std::filesystem::remove(path);

  // qpdf writes an item's keys in order, so its kids come before its title.
  std::vector<std::pair<std::string, int>> expected;
  // The sections stand one array deeper than the two headings of level 1, hence depth 2 against 1.
  for (int section = 1; section <= 6; ++section)
    expected.emplace_back("Section " + std::to_string(section), 2);
  expected.emplace_back("Report", 1);
  expected.emplace_back("Links", 1);
  EXPECT_EQ(OutlineTitles(json.Output), expected) << json.Output;
  EXPECT_NE(links.Output.find("/URI (https://example.com/links)"), std::string::npos);
  for (const char* heading : {"Report", "Section 1", "Section 6", "Links"})
    EXPECT_NE(text.Output.find(heading), std::string::npos) << heading;
}

// The faces a heading is written in must be the faces its page names:
// bold by default, in the style's standard font for runs without one.
TEST(HeadingEndToEnd, HeadingFacesAreEmbeddedOrNamedAsTheyArePainted) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!sans) GTEST_SKIP() << "DejaVu fonts are not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  // The family is registered in place of Helvetica, the font of the heading that names no style of
  // its own.
  options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  PdfDocument document(options);
  // Letters such as İ, ş and ğ are not in the usual Western encoding of the standard fonts, so
  // they survive only if the embedded font is really used.
  const std::u16string turkish = u"Fatura Özeti İıŞşĞğ";
  document.Heading(1, turkish, [&](PdfParagraph& p) { p.AddRun(p.CreateRun(turkish)); });
  auto times = std::make_shared<PdfHeadingStyle>();
  // Only the second heading gets this style. It is the one text in the document set in Times,
  // which the checks on the serif faces below depend on.
  times->SetStandardFont(PdfStandardFont::TimesRoman);
  document.Heading(
      2, u"Notes", [](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Notes")); }, PdfAlign::Left, std::nullopt,
      times);
  document.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Body")); });

  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  for (const char* tool : {"qpdf", "pdftotext", "pdffonts"})
    if (!writertest::ToolAvailable(tool))
      GTEST_SKIP() << tool << " is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-heading-faces.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  // UTF-8 is asked for by name because the text is compared with the UTF-8 form of the heading.
  const writertest::ToolRun text = writertest::RunTool("pdftotext -enc UTF-8 " + path.string() + " -");
  const writertest::ToolRun fonts = writertest::RunTool("pdffonts " + path.string());
  // The tools' output is already held in memory, so the file can go before the checks, and a
  // failed check leaves nothing behind.
  std::filesystem::remove(path);
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_NE(text.Output.find(core::text::Utf16ToUtf8(turkish)), std::string::npos) << text.Output;
  EXPECT_NE(fonts.Output.find("DejaVuSans-Bold"), std::string::npos) << fonts.Output;
  // Times may be written as an installed serif twin.
  const bool timesBold = fonts.Output.find("Times-Bold") != std::string::npos ||
                         fonts.Output.find("Serif-Bold") != std::string::npos;
  // A bold serif face has to be named and a regular one must not be. The only serif text is a
  // heading, so a regular face here would mean that the page names another font than the heading
  // is painted in.
  EXPECT_TRUE(timesBold) << fonts.Output;
  EXPECT_EQ(fonts.Output.find("Times-Roman"), std::string::npos) << fonts.Output;
  EXPECT_EQ(fonts.Output.find("Serif-Regular"), std::string::npos) << fonts.Output;
}

}  // namespace
}  // namespace marlune::pdf
