// Tables of contents rebuilt from the headings through the whole
// conversion: the lines, their page numbers and links in the saved file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "convert/PdfFixture.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_table_of_contents_test {
namespace {

using testing::Occurrences;
using testing::PopplerAvailable;
using testing::SavePdfToTempFile;
using testing::WordBoxes;
namespace fixture = word::fixture;

// Sizes are in twentieths of a point: 11906 by 16838 is about 595 by 842 points, with margins of
// 72. It is appended last because the section properties of a body's final section close that
// body.
const std::string kA4 =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The content must be markup that may sit inside a paragraph, such as runs, bookmarks or
// hyperlinks, since it is placed straight after the paragraph properties.
std::string Styled(const std::string& style, const std::string& content) {
  return "<w:p><w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>" + content + "</w:p>";
}

// A complex field is a flat sequence of runs: begin, instruction, separate, stored result, end.
// The result is only the text saved with the field, so a renderer may replace it.
std::string Field(const std::string& instruction, const std::string& result) {
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">" +
         instruction + "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
         Text(result) + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

// A stored entry as Word writes it: a link to its bookmark, a tab and the
// page Word computed.
std::string StoredEntry(const std::string& style, const std::string& mark, const std::string& title,
                        const std::string& page, const std::string& before = "",
                        const std::string& after = "") {
  return Styled(style, before + "<w:hyperlink w:anchor=\"" + mark + "\">" + Text(title) +
                           "<w:r><w:tab/></w:r>" + Field(" PAGEREF " + mark + " \\h ", page) +
                           "</w:hyperlink>" + after);
}

// The TOC field spans paragraphs: its opening runs go into the first entry through the before
// argument and its end run into the last one through after, with the PAGEREF fields nested
// between. The stored lines disagree with what Headings() lays out (pages 7, 9 and 12, and a
// chapter that has no heading), so finding one of them in the output shows that the table was not
// rebuilt.
std::string Contents(const std::string& switches, const std::string& title,
                     const std::string& placeholder = "") {
  const std::string open =
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> TOC " +
      switches + " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
  return "<w:sdt><w:sdtPr>" + placeholder +
         "<w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/><w:docPartUnique/></w:docPartObj>"
         "</w:sdtPr><w:sdtContent>" +
         title + StoredEntry("TOC1", "_Toc1", "Intro", "7", open) +
         StoredEntry("TOC2", "_Toc2", "Details", "9") +
         StoredEntry("TOC1", "_Toc3", "Old chapter", "12", "",
                     "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>") +
         "</w:sdtContent></w:sdt>";
}

const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";

// With the table on the first page, Intro lands on page 1, Details on page 2, and Summary and Deep
// on page 3. Only Intro carries a bookmark, so links to the others need a destination made during
// conversion.
std::string Headings() {
  return Styled("Heading1", "<w:bookmarkStart w:id=\"1\" w:name=\"_Toc1\"/>" + Text("Intro") +
                                "<w:bookmarkEnd w:id=\"1\"/>") +
         "<w:p>" + Text("Body text.") + "</w:p>" + kPageBreak + Styled("Heading2", Text("Details")) +
         kPageBreak + Styled("Heading1", Text("Summary")) + Styled("Heading4", Text("Deep"));
}

// Rewrites the PDF uncompressed and without object streams, so that its dictionaries can be
// searched as text. Collapsing each run of whitespace to one space lets a single search string
// match entries that qpdf puts on separate lines.
std::string Plain(const std::string& path) {
  const std::string plain = path + ".qdf";
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
  std::ifstream in(plain, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return std::regex_replace(file, std::regex("\\s+"), " ");
}

// Pages count from 1 here. The layout option keeps a title, its leader dots and its page number on
// one line, which the line patterns in the tests rely on.
std::string PageText(const std::string& path, int page) {
  return testsupport::RunTool("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                              " '" + path + "' -")
      .Output;
}

TEST(NativeTableOfContents, IsRebuiltFromTheHeadingsWithThePagesOfThisFile) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  auto document = fixture::LoadBody(
      Contents("\\o \"1-3\" \\h \\z \\u", Styled("TOCHeading", Text("\xC4\xB0\xC3\xA7indekiler"))) +
      Headings() + kA4);
  const std::string path = SavePdfToTempFile(*document, "toc-rebuilt.pdf");
  ASSERT_FALSE(path.empty());
  // qpdf exits with 0 only when it finds neither errors nor warnings.
  EXPECT_EQ(testsupport::RunTool("qpdf --check '" + path + "'").Status, 0);
  const std::string first = PageText(path, 1);
  EXPECT_EQ(Occurrences(first, "\xC4\xB0\xC3\xA7indekiler"), 1u);
  EXPECT_EQ(first.find("Table of Contents"), std::string::npos);
  // Ending each pattern at the line break pins the whole number: "Intro....1" passes, while
  // "Intro....12" does not.
  for (const char* line : {"Intro\\.+ ?1\\n", "Details\\.+ ?2\\n", "Summary\\.+ ?3\\n"})
    EXPECT_TRUE(std::regex_search(first, std::regex(line))) << line << "\n" << first;
  for (const char* stale : {"Old chapter", " 7\n", " 9\n", "12"})
    EXPECT_EQ(first.find(stale), std::string::npos);
  // Deep is a level 4 heading, outside the range 1-3, so no entry line may start its leader dots
  // after that word.
  EXPECT_EQ(first.find("Deep....."), std::string::npos);

  // The entry lines of the first page (pdftotext joins a title to its leader dots).
  double intro = -1, details = -1;
  // WordBox pages count from 0, unlike those of PageText. The starting values of -1 make a lost
  // entry fail below: if neither is found the difference is 0, not 22.
  for (const testing::WordBox& box : WordBoxes(path)) {
    if (box.Page != 0) continue;
    if (box.Text.starts_with("Intro.")) intro = box.X1;
    if (box.Text.starts_with("Details.")) details = box.X1;
  }
  // Details is a level 2 entry and starts 22 further right than the level 1 entry Intro.
  EXPECT_NEAR(details - intro, 22, 0.01);
  const std::string file = Plain(path);
  // Intro keeps the bookmark it already has as its destination, while Details and Summary get
  // names built from their lowercased titles. The last string is the description attached to a
  // link.
  for (const char* link :
       {"/D (_Toc1) /S /GoTo", "/D (vantrelox-heading-details) /S /GoTo",
        "/D (vantrelox-heading-summary) /S /GoTo", "/Contents (Table of contents: Details)"})
    EXPECT_NE(file.find(link), std::string::npos) << link;
}

// Runs each case through the full conversion and looks at page 1 only. It covers a level range
// that skips level 1, a range written backwards, and a document where no paragraph counts as a
// heading.
TEST(NativeTableOfContents, LevelsTitlesAndThePlaceholder) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  struct Case {
    const char* Name;
    std::string Body;
    std::vector<std::string> Shown;
    std::vector<std::string> Hidden;
  };
  const std::string custom = Styled("MyHeading", Text("Custom"));
  // "Intro." is hidden with its dot because the heading Intro itself stands on page 1; only an
  // entry has leader dots after the word. The range 3-1 has to act like 1-3, so Deep at level 4
  // stays out. In the last case the stored entries must give way to the message instead of being
  // kept.
  const std::vector<Case> cases = {
      {"levels 2-4 without a title",
       Contents("\\o \"2-4\"", "") + Headings() + kA4,
       {"Table of Contents", "Details", "Deep"},
       {"Intro.", "Summary."}},
      {"levels 3-1",
       Contents("\\o \"3-1\"", "") + Headings() + kA4,
       {"Intro", "Details", "Summary"},
       {"Deep"}},
      {"custom styles only",
       Contents("\\o \"1-3\"", "") + custom + kA4,
       {"Table of Contents", "No table of contents entries found."},
       {"Intro"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = fixture::LoadBody(c.Body);
    // The case name becomes part of the file name and contains spaces, which is why the shell
    // commands put the path in single quotes. A case name must therefore not contain a single
    // quote.
    const std::string path = SavePdfToTempFile(*document, std::string("toc-") + c.Name + ".pdf");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(testsupport::RunTool("qpdf --check '" + path + "'").Status, 0);
    const std::string first = PageText(path, 1);
    for (const std::string& text : c.Shown)
      EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
    for (const std::string& text : c.Hidden)
      EXPECT_EQ(first.find(text), std::string::npos) << text << "\n" << first;
  }
}

TEST(NativeTableOfContents, ListsHeadingsOfBlockControlsWithTheNumbersTheirPagesShow) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  // The body restarts its numbering at 1 after two front pages.
  const std::string frontEnd =
      "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
      "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" "
      "w:gutter=\"0\"/></w:sectPr></w:pPr></w:p>";
  const std::string restart =
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>"
      "<w:pgNumType w:start=\"1\"/></w:sectPr>";
  auto document = fixture::LoadBody(Contents("\\o \"1-3\"", "") + kPageBreak + "<w:p>" + Text("Front") +
                                    "</w:p>" + frontEnd + "<w:sdt><w:sdtPr/><w:sdtContent>" +
                                    Styled("Heading1", Text("Inside")) + "</w:sdtContent></w:sdt>" + restart);
  const std::string path = SavePdfToTempFile(*document, "toc-controls.pdf");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(testsupport::RunTool("qpdf --check '" + path + "'").Status, 0);
  const std::string first = PageText(path, 1);
  // Inside is drawn on the third sheet, after the table and "Front", but its section restarts at
  // 1. The entry must show that 1 and not the physical position 3.
  EXPECT_TRUE(std::regex_search(first, std::regex("Inside\\.+ ?1\\n"))) << first;
  EXPECT_NE(Plain(path).find("/D (vantrelox-heading-inside) /S /GoTo"), std::string::npos);
}

// Sixty entries do not fit on one page, so the table itself pushes the headings down. With the
// table on two pages and a break before every heading, Chapter1 lands on page 3 and Chapter60 on
// page 62.
TEST(NativeTableOfContents, ATableOverTwoPagesNumbersEveryHeadingWhereItLands) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  std::string headings;
  for (int i = 1; i <= 60; ++i)
    headings += kPageBreak + Styled("Heading1", Text("Chapter" + std::to_string(i)));
  auto document = fixture::LoadBody(Contents("\\o \"1-1\"", "") + headings + kA4);
  const std::string path = SavePdfToTempFile(*document, "toc-long.pdf");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(testsupport::RunTool("qpdf --check '" + path + "'").Status, 0);
  std::map<std::string, int> listed;
  std::map<std::string, int> found;
  // Sorts words by whether they contain a dot. "Chapter7....." is an entry and is cut at its first
  // dot to "Chapter7"; "Chapter7" alone is the heading, whose zero-based page is stored plus one.
  // The expected numbers thus come from where headings were really drawn. Any other dotted word in
  // the document would upset the count of 60.
  for (const testing::WordBox& box : WordBoxes(path)) {
    const std::size_t dots = box.Text.find('.');
    if (dots != std::string::npos) {
      listed[box.Text.substr(0, dots)] = 0;
    } else if (box.Text.starts_with("Chapter")) {
      found[box.Text] = box.Page + 1;
    }
  }
  const std::string contents = PageText(path, 1) + PageText(path, 2);
  ASSERT_EQ(listed.size(), 60u);
  ASSERT_EQ(found.size(), 60u);
  for (const auto& [name, page] : found) {
    SCOPED_TRACE(name);
    // The dots required after the name keep Chapter1 from matching the line of Chapter10.
    EXPECT_TRUE(std::regex_search(contents, std::regex(name + "\\.+ ?" + std::to_string(page) + "\\n")));
  }
  // Page numbers in this document have two digits at most, so four zeros in a row cannot come from
  // a real one.
  EXPECT_EQ(contents.find("0000"), std::string::npos);
}

}  // namespace
}  // namespace native_table_of_contents_test
}  // namespace marlune::convert
