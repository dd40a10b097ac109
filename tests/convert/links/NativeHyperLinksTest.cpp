// Hyperlinks, bookmarks and heading destinations through the whole
// conversion: the link annotations and named destinations of the saved
// file, and the warnings of links that cannot navigate.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "support/ExternalTool.h"
#include "support/PackageBuilder.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_hyper_links_test {
namespace {

using testing::BoxOf;
using testing::Occurrences;
using testing::PopplerAvailable;
using testing::SavePdfToTempFile;
using testing::WordBoxes;
namespace fixture = word::fixture;

// A4 in twentieths of a point, with margins of 1440, that is 72 pt, on each side. LoadLinked adds
// it after the body, so the bodies here bring no final section of their own.
const std::string kA4 =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// Id is what r:id in the body refers to. Both strings are pasted into the relationship XML without
// escaping, so they must already be valid attribute text.
struct ExternalTarget {
  std::string Id;
  std::string Uri;
};

// A document whose main part links to the external targets.
std::unique_ptr<word::WordDocument> LoadLinked(const std::string& body,
                                               const std::vector<ExternalTarget>& targets = {},
                                               const std::vector<fixture::ExtraPart>& extras = {}) {
  // The relationships are built first from the external addresses, then from the extra parts,
  // which share one id space. An id used twice would make the package ambiguous.
  std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const ExternalTarget& target : targets) {
    // The external mode marks the target as an address outside the package, not the name of a
    // part.
    rels += "<Relationship Id=\"" + target.Id + "\" Type=\"" + fixture::kRel + "hyperlink\" Target=\"" +
            target.Uri + "\" TargetMode=\"External\"/>";
  }
  for (const fixture::ExtraPart& extra : extras) {
    // Targets are relative to the folder of the main part, so "word/header1.xml" is written as
    // "header1.xml". A name without a slash stays whole, because npos + 1 is 0.
    rels += "<Relationship Id=\"" + extra.id + "\" Type=\"" + fixture::kRel + extra.relationship +
            "\" Target=\"" + extra.name.substr(extra.name.find('/') + 1) + "\"/>";
  }
  rels += "</Relationships>";
  // The smallest package that opens as a document: content types, the root relationship to the
  // main part, the main part and its own relationships. Extra parts have no override and fall
  // under the default type for xml.
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           fixture::kRel + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", fixture::Document(body + kA4)},
      {"word/_rels/document.xml.rels", rels},
  };
  for (const fixture::ExtraPart& extra : extras) entries.emplace_back(extra.name, extra.content);
  return fixture::LoadBytes(testsupport::BuildPackage(entries));
}

// The preserve attribute matters for runs such as " " and " site", whose blanks could otherwise be
// dropped. The text is not escaped, so it must not contain markup characters.
std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The inner XML goes after the paragraph properties, which must come first in a paragraph, and
// before the text. The tests put a bookmark start there.
std::string Heading(int level, const std::string& text, const std::string& inner = "") {
  return "<w:p><w:pPr><w:pStyle w:val=\"Heading" + std::to_string(level) + "\"/></w:pPr>" + inner +
         TextRun(text) + "</w:p>";
}

const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";

// The uncompressed file as qpdf writes it for reading, each run of white
// space one space.
std::string Plain(const std::string& path) {
  // Object streams are turned off so that annotations and destinations appear as plain objects
  // that a text search can find. The result is written beside the PDF, and the quotes keep names
  // with spaces in one argument.
  const std::string plain = path + ".qdf";
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
  std::ifstream in(plain, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // qpdf spreads dictionaries over lines. Joining them with single spaces lets a search match a
  // whole action, with its keys in the order qpdf writes them.
  return std::regex_replace(file, std::regex("\\s+"), " ");
}

// qpdf also ends with a nonzero status when it has nothing but warnings, so a file it can repair
// fails here as well.
void ExpectValidFile(const std::string& path) {
  EXPECT_EQ(testsupport::RunTool("qpdf --check '" + path + "'").Status, 0);
}

// The warnings of a conversion of the document, as the report gives them.
std::vector<pdf::PdfConversionWarning> Warnings(word::WordDocument& document) {
  // This converts the document again, apart from the conversion that made the saved file, so a
  // test that checks both runs two conversions.
  const auto result = ConvertToPdfWithEvidence(&document);
  const auto warnings = result.LiveReport()->Warnings();
  // The warnings are copied out because the result they come from ends with this function.
  return {warnings->begin(), warnings->end()};
}

// Codes are compared whole, so a longer code with the same beginning is not counted.
std::size_t WarningCount(const std::vector<pdf::PdfConversionWarning>& warnings, const std::string& code) {
  std::size_t count = 0;
  for (const pdf::PdfConversionWarning& warning : warnings) count += warning.Code() == code ? 1 : 0;
  return count;
}

// One hyperlink around the runs "Visit", " " and "site", which all get the same run properties.
struct LinkCase {
  const char* Name;
  std::string Hyperlink;  // the w:hyperlink start tag
  std::string RunProperties;
  std::string Expected;          // in the file; empty: no annotation at all
  std::size_t UnderlineStrokes;  // for the two words and the space between them
};

// An address wins over an anchor on the same hyperlink, and an underline of none still gives the
// line of a link. A relative address, or one with back slashes, gives neither an annotation nor a
// line.
TEST(NativeHyperLinks, ExternalAndInternalLinksCarryTheirActions) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  const std::vector<LinkCase> cases = {
      {"external", "<w:hyperlink r:id=\"rIdWeb\">", "<w:color w:val=\"C00000\"/>",
       "/A << /S /URI /URI (https://example.com) >>", 3},
      {"tooltip", "<w:hyperlink r:id=\"rIdWeb\" w:tooltip=\"Open\">", "", "/Contents (Open)", 3},
      {"underline none", "<w:hyperlink r:id=\"rIdWeb\">", "<w:u w:val=\"none\"/>", "/S /URI", 3},
      {"double", "<w:hyperlink r:id=\"rIdWeb\">", "<w:u w:val=\"double\"/>", "/S /URI", 6},
      {"address and anchor", "<w:hyperlink r:id=\"rIdWeb\" w:anchor=\"mark\">", "",
       "/A << /S /URI /URI (https://example.com) >>", 3},
      {"anchor", "<w:hyperlink w:anchor=\"mark\">", "", "/A << /D (mark) /S /GoTo >>", 3},
      {"relative", "<w:hyperlink r:id=\"rIdRelative\">", "", "", 0},
      {"back slashes", "<w:hyperlink r:id=\"rIdFile\">", "", "", 0},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The first paragraph holds the bookmark that the anchor case leads to. It is present in the
    // other cases too, so the address case shows that a valid anchor is passed over.
    const std::string body = "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"mark\"/>" + TextRun("Target") +
                             "</w:p><w:p>" + c.Hyperlink + TextRun("Visit", c.RunProperties) +
                             TextRun(" ", c.RunProperties) + TextRun("site", c.RunProperties) +
                             "</w:hyperlink></w:p>";
    // All three relationships are loaded for each case; the start tag selects one by its id, or
    // none.
    auto document = LoadLinked(body, {{"rIdWeb", "https://example.com"},
                                      {"rIdRelative", "docs/a.docx"},
                                      {"rIdFile", "file:///C:\\docs\\a.docx"}});
    const std::string path = SavePdfToTempFile(*document, std::string("hyperlink-") + c.Name + ".pdf");
    ASSERT_FALSE(path.empty());
    ExpectValidFile(path);
    const std::string file = Plain(path);
    if (c.Expected.empty()) {
      EXPECT_EQ(Occurrences(file, "/Subtype /Link"), 0u);
    } else {
      EXPECT_NE(file.find(c.Expected), std::string::npos);
      // The number of annotations is left open, since a link of several runs may be written as
      // more than one.
      EXPECT_GE(Occurrences(file, "/Subtype /Link"), 1u);
      // Without a tooltip the annotation shows the linked text.
      if (c.Expected.find("Open") == std::string::npos) {
        EXPECT_NE(file.find("/Contents (Visit)"), std::string::npos);
      }
    }
    EXPECT_EQ(Occurrences(file, " l S"), c.UnderlineStrokes);
    // The link text keeps the run's own colour: no blue is imposed.
    if (c.RunProperties.find("C00000") != std::string::npos) {
      // C0 is 192, and 192 / 255 is 0.753; rg sets the fill colour that the text is drawn with.
      EXPECT_NE(file.find("0.753 0 0 rg"), std::string::npos);
    }
  }
}

// The tab splits the link in two, and the text after it must still land on the paragraph's tab
// stop.
TEST(NativeHyperLinks, ATabInsideLinkTextIsAnUnlinkedTab) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  const std::string body =
      "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"4320\"/></w:tabs></w:pPr>"
      "<w:hyperlink r:id=\"rIdWeb\">" +
      TextRun("Left") + "<w:r><w:tab/></w:r>" + TextRun("Right") + "</w:hyperlink></w:p>";
  auto document = LoadLinked(body, {{"rIdWeb", "https://example.com"}});
  const std::string path = SavePdfToTempFile(*document, "hyperlink-tab.pdf");
  ASSERT_FALSE(path.empty());
  ExpectValidFile(path);
  const auto boxes = WordBoxes(path);
  // The stop at 4320 twentieths is 216 pt from the left margin of 72 pt, so the word starts at 288
  // pt.
  EXPECT_NEAR(BoxOf(boxes, "Right").X1, 72 + 216, 0.5);
  // Two linked pieces, one on each side of the tab.
  EXPECT_EQ(Occurrences(Plain(path), "/S /URI"), 2u);
}

// Three outcomes are told apart: an anchor found nowhere, an anchor found in a place that yields
// no destination, and an anchor that does not matter because the link has an address.
TEST(NativeHyperLinks, LinksThatCannotNavigateAreReportedOncePerAnchor) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  std::string body;
  // Ten links share one missing anchor, so one warning for each link would give ten instead of
  // one.
  for (int i = 0; i < 10; ++i)
    body += "<w:p><w:hyperlink w:anchor=\"nowhere\">" + TextRun("Missing") + "</w:hyperlink></w:p>";
  body += "<w:p><w:hyperlink w:anchor=\"inCell\">" + TextRun("Cell") + "</w:hyperlink></w:p>";
  body += "<w:p><w:hyperlink w:anchor=\"inHeader\">" + TextRun("Header") + "</w:hyperlink></w:p>";
  // The stale anchor exists nowhere, yet it must add no warning, because the address is used.
  body += "<w:p><w:hyperlink r:id=\"rIdWeb\" w:anchor=\"stale\">" + TextRun("Web") + "</w:hyperlink></w:p>";
  // The bookmark is inside a table cell. It exists, so its link counts as unprojected and not as
  // missing.
  body +=
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:p>"
      "<w:bookmarkStart w:id=\"2\" w:name=\"inCell\"/>" +
      TextRun("In a cell") + "</w:p></w:tc></w:tr></w:tbl><w:p/>";
  // This bookmark sits in a header part that the body does not refer to; the relationship alone
  // brings it into the document. It too must count as found but unprojected.
  const std::string header = fixture::Story(
      "hdr", "<w:p><w:bookmarkStart w:id=\"3\" w:name=\"inHeader\"/>" + TextRun("Head") + "</w:p>");
  auto document = LoadLinked(body, {{"rIdWeb", "https://example.com"}},
                             {{"word/header1.xml", header, "header", "rIdHeader"}});
  const std::string path = SavePdfToTempFile(*document, "hyperlink-missing.pdf");
  ASSERT_FALSE(path.empty());
  ExpectValidFile(path);
  const auto warnings = Warnings(*document);
  EXPECT_EQ(WarningCount(warnings, "native-bookmark-target-missing"), 1u);
  // One for inCell and one for inHeader.
  EXPECT_EQ(WarningCount(warnings, "native-bookmark-target-unprojected"), 2u);
  // The message has to name the anchor and say that the text stays, so it is compared word for
  // word.
  for (const pdf::PdfConversionWarning& warning : warnings) {
    if (warning.Code() == "native-bookmark-target-missing") {
      EXPECT_EQ(
          warning.Message(),
          "Internal link target 'nowhere' was not found in the source stories inspected for conversion. "
          "The visible link text is retained without navigation.");
    }
  }
  const std::string file = Plain(path);
  // Only the web link navigates; the others stay underlined text.
  EXPECT_EQ(Occurrences(file, "/Subtype /Link"), 1u);
  // Losing the link must not lose the text: all ten words are still on the page.
  EXPECT_EQ(Occurrences(testsupport::RunTool("pdftotext '" + path + "' -").Output, "Missing"), 10u);
}

TEST(NativeHyperLinks, HeadingsAndBookmarksBecomeDestinationsWrittenOnce) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  // A repeated paragraph keeps its bookmark (the merge copies it); a heading
  // reuses its own bookmark; a heading whose runs are all hidden still gets
  // its destination; a heading with a page break inside keeps its own.
  const std::string goBack = "<w:p><w:bookmarkStart w:id=\"9\" w:name=\"_GoBack\"/>" + TextRun("Item") +
                             "<w:bookmarkEnd w:id=\"9\"/></w:p>";
  // The first Intro keeps _Toc1. The second gets the plain made name, since nothing else uses it
  // here, and the third gets the suffix 2. In the last heading the page break separates the words,
  // which gives before-after.
  const std::string body =
      goBack + goBack + goBack + Heading(1, "Intro", "<w:bookmarkStart w:id=\"1\" w:name=\"_Toc1\"/>") +
      Heading(1, "Intro") + Heading(1, "Intro") + "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>" +
      TextRun("Hidden", "<w:vanish/>") + "</w:p>" + "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/></w:pPr>" +
      TextRun("Before") + "<w:r><w:br w:type=\"page\"/></w:r>" + TextRun("After") + "</w:p>" +
      "<w:p><w:hyperlink w:anchor=\"_GoBack\">" + TextRun("Back") +
      "</w:hyperlink><w:hyperlink w:anchor=\"_Toc1\">" + TextRun("Top") + "</w:hyperlink></w:p>";
  auto document = LoadLinked(body);
  const std::string path = SavePdfToTempFile(*document, "destinations.pdf");
  ASSERT_FALSE(path.empty());
  ExpectValidFile(path);
  const std::string file = Plain(path);
  // The names appear in brackets because that is how PDF writes strings. The brackets also keep
  // the plain intro name from matching the one with the suffix.
  for (const char* name : {"(_GoBack)", "(_Toc1)", "(vantrelox-heading-intro)", "(vantrelox-heading-intro-2)",
                           "(vantrelox-heading-hidden)", "(vantrelox-heading-before-after)"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(file.find(name), std::string::npos);
  }
  // One action for each of the two links in the last paragraph, to _GoBack and to _Toc1.
  EXPECT_EQ(Occurrences(file, "/S /GoTo"), 2u);
  // A bookmark name that occurs three times is no reason for a warning, and both anchors are
  // found.
  EXPECT_TRUE(Warnings(*document).empty());
}

// A note reference inside an external link leads to its note; the words
// around it keep the link's address.
TEST(NativeHyperLinks, ANoteReferenceInsideALinkLeadsToItsNote) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils and qpdf are needed";
  // The footnotes part needs the separator entry beside the real note. The reference in the body
  // finds its note through the id 1.
  const std::string footnotes = fixture::Story(
      "footnotes",
      "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
      "<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t xml:space=\"preserve\"> Kaynak "
      "notu.</w:t></w:r></w:p></w:footnote>");
  // The reference sits between two text runs of the same hyperlink, so the link is interrupted and
  // has to go on after it.
  const std::string body = "<w:p><w:hyperlink r:id=\"rIdWeb\">" + TextRun("Visit") +
                           "<w:r><w:footnoteReference w:id=\"1\"/></w:r>" + TextRun(" site") +
                           "</w:hyperlink></w:p>";
  auto document = LoadLinked(body, {{"rIdWeb", "https://example.com"}},
                             {{"word/footnotes.xml", footnotes, "footnotes", "rIdFootnotes"}});
  const std::string path = SavePdfToTempFile(*document, "hyperlink-note-reference.pdf");
  ASSERT_FALSE(path.empty());
  ExpectValidFile(path);
  const std::string file = Plain(path);
  EXPECT_NE(file.find("/S /URI /URI (https://example.com)"), std::string::npos);
  // The reference gets a jump inside the document, to a destination that ends in the number of the
  // note, in place of the web address around it.
  EXPECT_NE(file.find("/D (Vantrelox.Footnote.1) /S /GoTo"), std::string::npos);
  // The target must be visible as well, so the note's text is looked for on the page.
  EXPECT_NE(testsupport::RunTool("pdftotext '" + path + "' -").Output.find("Kaynak notu."),
            std::string::npos);
}

}  // namespace
}  // namespace native_hyper_links_test
}  // namespace marlune::convert
