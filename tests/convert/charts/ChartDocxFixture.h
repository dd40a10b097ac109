/*
 * Builds .docx packages in memory from XML strings, so chart tests can state just the markup they
 * care about. The fragments nest: caches go into a series, series into a chart, the chart into a
 * chart space, while a run with an extent forms the side that sits in the body. LoadChartDocument
 * packs both sides with content types and relationships and loads the result. The two sides meet
 * only through relationship ids, so rIdChart1 in a run reaches the first chart string. Texts are
 * inserted without escaping, so callers must pass them ready for XML.
 */
#pragma once

// Word packages holding charts: chart parts built from XML strings, placed
// in body paragraphs by inline or anchored drawings.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/io/MemoryStream.h"
#include "support/PackageBuilder.h"
#include "word/package/WordDocument.h"

namespace marlune::convert::testing {

// Serves both as the namespace of the chart elements and as the uri of a:graphicData, which is
// what marks a graphic as a chart.
inline const std::string kChartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";
inline const std::string kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";

// A c:chartSpace with the chart's content (c:plotArea and the rest) and,
// after c:chart, the chart space's own extras (c:spPr).
inline std::string ChartSpace(const std::string& chartContent, const std::string& spaceExtras = "") {
  // The prefixes c, a and r are declared on the root, so the fragments put inside can use them
  // without declaring them again.
  return "<c:chartSpace xmlns:c=\"" + kChartNs + "\" xmlns:a=\"" + kDrawingNs +
         "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><c:chart>" +
         chartContent + "</c:chart>" + spaceExtras + "</c:chartSpace>";
}

// A number cache of the values, points 0, 1, ...
inline std::string NumberCache(const std::vector<std::string>& values, const char* element = "c:val") {
  // Values {"4", "2"} become point 0 with 4 and point 1 with 2, copied as text without a number
  // check. No c:ptCount is written, and the package holds no workbook behind the formula, so the
  // cached points are the only data a reader can get.
  std::string xml = std::string("<") + element + "><c:numRef><c:f>Sheet1!$B$2</c:f><c:numCache>";
  for (std::size_t i = 0; i < values.size(); ++i)
    xml += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + values[i] + "</c:v></c:pt>";
  return xml + "</c:numCache></c:numRef></" + element + ">";
}

// Numbers its points from 0 as NumberCache does, so category i belongs to value i when both lists
// have the same length.
inline std::string StringCache(const std::vector<std::string>& values) {
  std::string xml = "<c:cat><c:strRef><c:strCache>";
  for (std::size_t i = 0; i < values.size(); ++i)
    xml += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + values[i] + "</c:v></c:pt>";
  return xml + "</c:strCache></c:strRef></c:cat>";
}

// The index serves as both c:idx and c:order. Extras stand between the name and the categories,
// where the schema puts shape properties, data points and data labels. With no categories c:cat is
// left out altogether instead of being written empty.
inline std::string Series(int index, const std::string& name, const std::vector<std::string>& categories,
                          const std::vector<std::string>& values, const std::string& extras = "") {
  return "<c:ser><c:idx val=\"" + std::to_string(index) + "\"/><c:order val=\"" + std::to_string(index) +
         "\"/><c:tx><c:v>" + name + "</c:v></c:tx>" + extras +
         (categories.empty() ? "" : StringCache(categories)) + NumberCache(values) + "</c:ser>";
}

// A column chart of the series with linked axes 1 and 2.
inline std::string ColumnChart(const std::string& series, const std::string& layerExtras = "",
                               const std::string& axes =
                                   "<c:catAx><c:axId val=\"1\"/></c:catAx><c:valAx><c:axId "
                                   "val=\"2\"/><c:majorGridlines/></c:valAx>") {
  // The chart refers to its axes by the ids 1 and 2, so axes passed in must carry the same ids.
  // Several series are passed as one string, joined one after the other. The layer extras come
  // before them, which is the place of c:varyColors.
  return "<c:plotArea><c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>" + layerExtras +
         series + "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart>" + axes + "</c:plotArea>";
}

// Q1 is 4, Q2 is 2 and Q3 is 3. Tests search the PDF for these category names, so renaming them
// breaks their lookups.
inline std::string SampleColumns() {
  return ColumnChart(Series(0, "A", {"Q1", "Q2", "Q3"}, {"4", "2", "3"}));
}

// The run of an inline chart drawing of the size (EMU; none without).
inline std::string ChartRun(const std::string& id = "rIdChart1", const std::string& extent = "",
                            const std::string& host = "wp:inline") {
  // The host is used in both the opening and the closing tag, so it must be a bare element name
  // without attributes. The id has to be one that LoadChartDocument hands out, such as rIdChart2
  // for the second chart.
  return "<w:r><w:drawing><" + host +
         " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">" + extent +
         "<wp:docPr id=\"1\" name=\"Chart 1\"/><a:graphic xmlns:a=\"" + kDrawingNs +
         "\"><a:graphicData uri=\"" + kChartNs + "\"><c:chart xmlns:c=\"" + kChartNs +
         "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"" + id +
         "\"/></a:graphicData></a:graphic></" + host + "></w:drawing></w:r>";
}

// A point is 12700 EMU, so 120 x 90 pt gives cx 1524000 and cy 1143000. The cast drops any
// fraction and keeps std::to_string from writing decimals, which these integer attributes do not
// allow.
inline std::string Extent(double widthPoints, double heightPoints) {
  return "<wp:extent cx=\"" + std::to_string(static_cast<long long>(widthPoints * 12700)) + "\" cy=\"" +
         std::to_string(static_cast<long long>(heightPoints * 12700)) + "\"/>";
}

// A story part of the document (word/footnotes.xml, ...) that reaches the
// chart parts as the body does, cited from the main part as rId<Kind>.
struct ChartNoteStory {
  // Also names the part, its relationship id and its relationship type: "header" gives
  // word/header.xml and rIdheader.
  std::string Kind;  // "footnotes", "endnotes" or "header"
  // The raw XML placed between the root's tags, such as <w:p/> for an empty header.
  std::string Notes;
  // A header has to set this to "w:hdr", because its root element is not named after its kind.
  std::string Root = "";  // the part's root element, "w:<Kind>" when empty
};

// A document of the body with one chart part per entry (chart1.xml, ...,
// reached as rIdChart1, ...), its note stories and, when given, a theme part.
inline std::unique_ptr<word::WordDocument> LoadChartDocument(const std::string& body,
                                                             const std::vector<std::string>& charts,
                                                             const std::vector<ChartNoteStory>& stories = {},
                                                             const std::string& theme = "") {
  const std::string w = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  const std::string r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // Both this string and rels grow in the loops below and are closed only when their entries are
  // added, so a new part has to be registered before that. Parts without an Override, such as
  // stories and the theme, take the default type application/xml.
  std::string types =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/document.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
  std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0; i < charts.size(); ++i) {
    // Part names and ids count from 1, so charts[0] becomes chart1.xml and rIdChart1.
    const std::string n = std::to_string(i + 1);
    // Without the Override a chart part would be typed as plain application/xml by its extension.
    types += "<Override PartName=\"/word/charts/chart" + n +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/>";
    rels += "<Relationship Id=\"rIdChart" + n + "\" Type=\"" + r + "/chart\" Target=\"charts/chart" + n +
            ".xml\"/>";
    entries.emplace_back("word/charts/chart" + n + ".xml", charts[i]);
  }
  for (const ChartNoteStory& story : stories) {
    const std::string part = "word/" + story.Kind + ".xml";
    rels += "<Relationship Id=\"rId" + story.Kind + "\" Type=\"" + r + "/" + story.Kind + "\" Target=\"" +
            story.Kind + ".xml\"/>";
    const std::string root = story.Root.empty() ? "w:" + story.Kind : story.Root;
    entries.emplace_back(
        part, "<" + root + " xmlns:w=\"" + w + "\" xmlns:r=\"" + r + "\">" + story.Notes + "</" + root + ">");
    // Relationship ids are resolved within the part that uses them, so each story repeats the
    // chart relationships under the same ids. The same ChartRun then works in the body, a note or
    // a header.
    std::string storyRels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < charts.size(); ++i)
      storyRels += "<Relationship Id=\"rIdChart" + std::to_string(i + 1) + "\" Type=\"" + r +
                   "/chart\" Target=\"charts/chart" + std::to_string(i + 1) + ".xml\"/>";
    // A part's relationships must lie in a _rels folder beside it, under the part's full name plus
    // .rels.
    entries.emplace_back("word/_rels/" + story.Kind + ".xml.rels", storyRels + "</Relationships>");
  }
  // An empty theme adds neither part nor relationship, which makes a document without a theme.
  if (!theme.empty()) {
    rels += "<Relationship Id=\"rIdTheme1\" Type=\"" + r + "/theme\" Target=\"theme/theme1.xml\"/>";
    entries.emplace_back("word/theme/theme1.xml", theme);
  }
  entries.emplace_back("[Content_Types].xml", types + "</Types>");
  // The package's own relationships are where a reader starts, and they lead it to the main
  // document.
  entries.emplace_back(
      "_rels/.rels",
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
          r + "/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
  entries.emplace_back("word/document.xml", "<w:document xmlns:w=\"" + w + "\" xmlns:r=\"" + r +
                                                "\"><w:body>" + body + "</w:body></w:document>");
  entries.emplace_back("word/_rels/document.xml.rels", rels + "</Relationships>");
  const std::string bytes = testsupport::BuildPackage(entries);
  // The stream ends with this function, so the returned document must not depend on reading from
  // it later.
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return word::WordDocument::Load(&stream, nullptr);
}

// A theme with Calibri Light headings, Calibri body text and the Office
// colours.
inline std::string OfficeTheme() {
  // Becomes a:accent1 to a:accent6 in array order, so 4472C4 is accent1. They are inserted between
  // lt2 and hlink because the colour scheme has a fixed element order.
  std::string accents;
  const char* colours[] = {"4472C4", "ED7D31", "A5A5A5", "FFC000", "5B9BD5", "70AD47"};
  for (int i = 0; i < 6; ++i)
    accents += "<a:accent" + std::to_string(i + 1) + "><a:srgbClr val=\"" + colours[i] + "\"/></a:accent" +
               std::to_string(i + 1) + ">";
  return "<a:theme xmlns:a=\"" + kDrawingNs +
         "\" name=\"t\"><a:themeElements><a:clrScheme name=\"c\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1>"
         "<a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1><a:dk2><a:srgbClr "
         "val=\"44546A\"/></a:dk2><a:lt2><a:srgbClr "
         "val=\"E7E6E6\"/></a:lt2>" +
         accents +
         "<a:hlink><a:srgbClr val=\"0563C1\"/></a:hlink><a:folHlink><a:srgbClr val=\"954F72\"/></a:folHlink>"
         "</a:clrScheme><a:fontScheme name=\"f\"><a:majorFont><a:latin typeface=\"Calibri "
         "Light\"/></a:majorFont>"
         "<a:minorFont><a:latin "
         "typeface=\"Calibri\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>";
}

}  // namespace marlune::convert::testing
