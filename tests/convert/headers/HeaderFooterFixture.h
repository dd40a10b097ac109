/*
 * Builds Word documents with headers and footers from XML strings and turns the word boxes of a
 * finished PDF back into text by page. Load does the assembling: it wraps each Story in its own
 * part, refers to it from the final section, adds settings and styles, and passes everything to
 * word::fixture::LoadBody. The string helpers make content for its body and stories, and
 * kNumbering goes into its parts. PageTexts serves the other end, once the document has been saved
 * and its boxes read.
 */
#pragma once

// Word documents with header and footer parts built from XML strings, and
// the words of each page read back from the PDF.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"

namespace marlune::convert::headerfooter {

using testing::WordBox;
using word::fixture::ExtraPart;

inline const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
// Measures are in twips, 20 to the point: the page is 595.3 x 841.9 pt, the margins are 72 pt, and
// header and footer stand 36 pt from the page's edges.
inline const std::string kA4Section =
    "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";

struct Story {
  // Becomes part of the reference's element name, the part's file name and the relationship type,
  // so it must be spelled exactly so.
  std::string Kind;  // "header" or "footer"
  std::string Type;  // "default", "first" or "even"
  std::string Content;
};

// The text goes in unescaped, so a caller must write characters such as & as entities. Spaces at
// either end are kept.
inline std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The result is what the file stores as the field's last value, which a converter may replace by a
// value of its own.
inline std::string Field(const std::string& instruction, const std::string& result,
                         const std::string& resultProperties = "") {
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">" +
         instruction + "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
         TextRun(result, resultProperties) + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

inline std::string Pages(int count) {
  std::string body;
  for (int i = 1; i <= count; ++i) {
    // The break comes before each page but the first, so Pages(3) has two breaks and no blank page
    // at the end, and Pages(0) is empty.
    if (i > 1) body += kPageBreak;
    body += "<w:p><w:r><w:t>Body" + std::to_string(i) + "</w:t></w:r></w:p>";
  }
  return body;
}

inline std::unique_ptr<word::WordDocument> Load(const std::string& body, const std::vector<Story>& stories,
                                                const std::string& section = kA4Section,
                                                const std::string& settings = "",
                                                const std::string& language = "",
                                                std::vector<ExtraPart> parts = {},
                                                const std::string& styles = "") {
  std::string references;
  for (std::size_t i = 0; i < stories.size(); ++i) {
    const Story& story = stories[i];
    // Numbered by position, so two stories of the same kind get separate parts: the first header
    // is rIdS0 in word/header0.xml. Ids in the caller's parts must not clash with these.
    const std::string id = "rIdS" + std::to_string(i);
    references += "<w:" + story.Kind + "Reference w:type=\"" + story.Type + "\" r:id=\"" + id + "\"/>";
    const std::string root = story.Kind == "header" ? "hdr" : "ftr";
    parts.push_back({"word/" + story.Kind + std::to_string(i) + ".xml",
                     "<w:" + root + " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
                         "\" xmlns:v=\"urn:schemas-microsoft-com:vml\">" + story.Content + "</w:" + root +
                         ">",
                     story.Kind, id});
  }
  // This part and the styles part are added on every call, so the caller should pass settings and
  // styles as strings and not as further parts.
  parts.push_back({"word/settings.xml",
                   "<w:settings xmlns:w=\"" + word::fixture::kW + "\">" + settings + "</w:settings>",
                   "settings", "rIdSettings"});
  // The size is in half-points, so 20 means 10 pt. Without a language no w:lang is written at all.
  const std::string defaults =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Sans\" "
      "w:hAnsi=\"Liberation Sans\"/><w:sz w:val=\"20\"/>" +
      (language.empty() ? "" : "<w:lang w:val=\"" + language + "\"/>") +
      "</w:rPr></w:rPrDefault></w:docDefaults>";
  parts.push_back({"word/styles.xml",
                   "<w:styles xmlns:w=\"" + word::fixture::kW + "\">" + defaults + styles + "</w:styles>",
                   "styles", "rIdStyles"});
  // The references go before the page size and margins because the schema of w:sectPr wants them
  // first.
  return word::fixture::LoadBody(body + "<w:sectPr>" + references + section + "</w:sectPr>", parts);
}

// The words of every page, joined by spaces in reading order.
inline std::map<int, std::string> PageTexts(const std::vector<WordBox>& boxes) {
  // Words are joined in the order the boxes come in. A page without words gets no entry, so at()
  // on it throws.
  std::map<int, std::string> pages;
  for (const WordBox& box : boxes) {
    std::string& text = pages[box.Page];
    if (!text.empty()) text += ' ';
    text += box.Text;
  }
  return pages;
}

// A decimal list, and the numbering of a paragraph of it.
inline const ExtraPart kNumbering{
    "word/numbering.xml",
    "<w:numbering xmlns:w=\"" + word::fixture::kW +
        "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start "
        "w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
        "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
        "</w:numbering>",
    "numbering", "rIdNumbering"};
// Belongs inside w:pPr, and its numId 1 leads to a list only if kNumbering is among the parts
// passed to Load.
inline const std::string kListItem = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";

}  // namespace marlune::convert::headerfooter
