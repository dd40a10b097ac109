/*
 * Supplies the steps of a round trip from XML to PDF and back. Para and SectionEnd make body
 * markup, LoadLetter wraps it in a document with fixed defaults, and the path of the PDF saved
 * from it goes to WordBoxes or PageContents. Those two run external programs, so a test should ask
 * PopplerAvailable first. Texts and properties are joined into the XML without escaping and must
 * be valid markup already.
 */
#pragma once

// Word fixtures saved as PDF files and read back with the poppler tools and
// qpdf: the page content operators, the words with their boxes in page
// space (y up) and the named destinations.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SavedPdf.h"
#include "StyleSheetFixture.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert::testing {

// These are children of w:sectPr without the element itself, so callers can add to them. In
// points: 12240 / 20 = 612 by 15840 / 20 = 792, with margins of 72.
inline const std::string kLetterSection =
    "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";
// Lines of exactly 14 pt and no spacing.
inline const std::string kExact14 =
    "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"280\" w:lineRule=\"exact\"/>";

// With the default properties lines are 280 / 20 = 14 pt apart whatever the font, which makes
// positions easy to predict.
inline std::string Para(const std::string& text, const std::string& properties = kExact14,
                        const std::string& runProperties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:rPr>" + runProperties +
         "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// The paragraph that ends a section with the given properties.
inline std::string SectionEnd(const std::string& properties,
                              const std::string& paragraphProperties = kExact14) {
  // Word stores the properties of a section that is not the last in its final paragraph. This adds
  // such a paragraph, empty but with a line height of its own. w:sectPr has to follow the other
  // paragraph properties.
  return "<w:p><w:pPr>" + paragraphProperties + "<w:sectPr>" + properties + "</w:sectPr></w:pPr></w:p>";
}

// A letter document in the compatibility mode, with the styles and
// compatibility settings given; the body's last section has the properties.
inline std::unique_ptr<word::WordDocument> LoadLetter(const std::string& body,
                                                      const std::string& lastSection = kLetterSection,
                                                      int mode = 15, const std::string& styles = "",
                                                      const std::string& compatibility = "") {
  // The extra flags precede w:compatSetting, as the schema orders them.
  const std::string settings = "<w:settings xmlns:w=\"" + word::fixture::kW + "\"><w:compat>" +
                               compatibility +
                               "<w:compatSetting w:name=\"compatibilityMode\" "
                               "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"" +
                               std::to_string(mode) + "\"/></w:compat></w:settings>";
  // The document defaults must be the first child of w:styles, so the caller's styles are appended
  // after them.
  const std::string defaults =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Serif\" w:hAnsi=\"Liberation "
      "Serif\"/>"
      "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" "
      "w:line=\"240\" "
      "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";
  return word::fixture::LoadBody(
      body + "<w:sectPr>" + lastSection + "</w:sectPr>",
      {{"word/styles.xml", "<w:styles " + kStylesNamespaces + ">" + defaults + styles + "</w:styles>",
        "styles", "rIdStyles"},
       {"word/settings.xml", settings, "settings", "rIdSettings"}});
}

// Both programs are needed: pdftotext for WordBoxes and qpdf for PageContents.
inline bool PopplerAvailable() {
  return testsupport::ToolAvailable("pdftotext") && testsupport::ToolAvailable("qpdf");
}

// The content streams of the pages, decompressed, page by page.
inline std::vector<std::string> PageContents(const std::string& path) {
  const std::string plain = path + ".qdf";
  // The QDF form leaves streams uncompressed and marks page contents with a "%% Contents for page"
  // comment, which the loop below searches for. The path stands in single quotes and so must not
  // contain one.
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
  std::ifstream in(plain, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> pages;
  // A piece runs from its marker to the next "endstream", so it also holds the few lines of the
  // object's header. If the file cannot be read the text is empty and so is the result.
  for (std::size_t at = file.find("%% Contents for page"); at != std::string::npos;
       at = file.find("%% Contents for page", at + 1))
    pages.push_back(file.substr(at, file.find("endstream", at) - at));
  return pages;
}

// Pages count from 0. Y1 is the bottom edge of the word and Y2 the top edge.
struct WordBox {
  std::string Text;
  int Page = 0;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // y up, from the page bottom
};

inline std::vector<WordBox> WordBoxes(const std::string& path) {
  static const std::regex kPage(R"re(<page width="[^"]*" height="([^"]*)">)re");
  static const std::regex kWord(
      R"re(<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" yMax="([^"]*)">([^<]*)</word>)re");
  std::istringstream lines(testsupport::RunTool("pdftotext -bbox '" + path + "' -").Output);
  std::vector<WordBox> boxes;
  // Starts at -1 so that the first page line makes it 0.
  int page = -1;
  double height = 792;
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, kPage)) {
      ++page;
      height = std::stod(match[1].str());
    } else if (std::regex_search(line, match, kWord)) {
      // pdftotext measures down from the page top, so the edges swap: on a 792 pt page yMin 72 and
      // yMax 86 become Y2 = 720 and Y1 = 706.
      boxes.push_back({match[5].str(), page, std::stod(match[1].str()), height - std::stod(match[4].str()),
                       std::stod(match[3].str()), height - std::stod(match[2].str())});
    }
  }
  return boxes;
}

// Returns the first match in pdftotext's order. The reference points into the caller's vector,
// which must outlive it.
inline const WordBox& BoxOf(const std::vector<WordBox>& boxes, const std::string& text) {
  static const WordBox kNone;
  for (const WordBox& box : boxes)
    if (box.Text == text) return box;
  // The failure is recorded without stopping the test, which goes on with an all-zero box. That
  // box is static so that the reference stays valid.
  ADD_FAILURE() << "no word " << text;
  return kNone;
}

inline std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes behind each match, so matches do not overlap: "aa" occurs twice in "aaaa".
  // The part must not be empty, or the search would not advance.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

}  // namespace marlune::convert::testing
