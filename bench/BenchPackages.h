#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"

// Generated .docx packages of the benchmarks: the main document with the
// parts it refers to, and pictures to put in them.
namespace marlune::bench {

// A part below word/ that the main document refers to by relationship.
struct RelatedPart {
  std::string Path;              // below word/, "header1.xml", "media/image1.png"
  std::string RelationshipId;    // "rIdH"
  std::string RelationshipType;  // the last step of the type, "header", "image"
  std::string ContentType;       // its override; empty for a type known by its extension (png)
  std::string Content;
};

// The main document and its parts in one package.
inline std::string WordPackage(const std::string& documentXml, const std::vector<RelatedPart>& parts) {
  std::string types =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Default Extension=\"png\" ContentType=\"image/png\"/><Override PartName=\"/word/document.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
  std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const RelatedPart& part : parts) {
    if (!part.ContentType.empty())
      types += "<Override PartName=\"/word/" + part.Path + "\" ContentType=\"" + part.ContentType + "\"/>";
    relationships += "<Relationship Id=\"" + part.RelationshipId +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
                     part.RelationshipType + "\" Target=\"" + part.Path + "\"/>";
  }
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml", types + "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", documentXml},
      {"word/_rels/document.xml.rels", relationships + "</Relationships>"}};
  for (const RelatedPart& part : parts) entries.emplace_back("word/" + part.Path, part.Content);
  return testsupport::BuildPackage(entries);
}

// A word/document.xml around body XML, with the prefixes of drawings,
// pictures, shapes and VML declared.
inline std::string DrawingDocumentXml(const std::string& bodyXml) {
  return "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
         "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
         "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><w:body>" +
         bodyXml + "</w:body></w:document>";
}

// A document of one paragraph per chart part, each chart inline at 432 ×
// 252 pt, the parts as charts/chart1.xml, chart2.xml, ….
inline std::string InlineChartDocument(const std::vector<std::string>& chartParts) {
  std::string body;
  std::vector<RelatedPart> parts;
  for (std::size_t i = 0; i < chartParts.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string id = "rIdC" + number;
    body += "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"5486400\" cy=\"3200400\"/><wp:docPr id=\"" +
            number +
            "\" name=\"Chart\"/><a:graphic><a:graphicData "
            "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
            "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"" +
            id + "\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    parts.push_back({"charts/chart" + number + ".xml", id, "chart",
                     "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", chartParts[i]});
  }
  return WordPackage(DrawingDocumentXml(body), parts);
}

// A 120 x 60 RGB PNG whose i-th sample is i * step (mod 256): pictures
// made with different steps differ.
inline std::string SteppedPng(int step) {
  testsupport::images::PngSpec spec;
  spec.Width = 120;
  spec.Height = 60;
  spec.Samples.resize(static_cast<std::size_t>(spec.Width * spec.Height * 3));
  for (std::size_t i = 0; i < spec.Samples.size(); ++i)
    spec.Samples[i] = static_cast<std::uint8_t>(i * static_cast<std::size_t>(step));
  const testsupport::images::Bytes png = testsupport::images::Png(spec);
  return std::string(png.begin(), png.end());
}

}  // namespace marlune::bench
