/*
 * Writes whole DOCX packages in memory, so that SmartArt tests need no files. The helpers return
 * XML fragments that nest: points go into the data part and shapes into the persisted drawing, a
 * Diagram holds the finished parts, Package adds the content types and relationships, and Load
 * opens the bytes. The parts find each other by fixed relationship ids, which are repeated in
 * several helpers and must stay equal. Texts are inserted without escaping, so callers pass them
 * ready for XML.
 */
#pragma once

// A document of one paragraph holding one SmartArt diagram, with its data,
// layout and persisted drawing parts built from the strings given.
#include <memory>
#include <string>
#include <vector>

#include "core/io/MemoryStream.h"
#include "support/PackageBuilder.h"
#include "word/package/WordDocument.h"

namespace marlune::word::smartart_fixture {

// These are inline so that each source file including the header shares one object. This one also
// serves as the graphicData uri that marks a drawing as a diagram.
inline const std::string kDgm = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
inline const std::string kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline const std::string kDsp = "http://schemas.microsoft.com/office/drawing/2008/diagram";

// A node point; runs are the texts of the runs of its first paragraph.
inline std::string Point(const std::string& modelId, const std::vector<std::string>& runs,
                         const std::string& type = "", const std::string& moreParagraphs = "") {
  std::string text;
  // Each text becomes a run of its own in the same paragraph: {"Ste", "p 1"} gives two a:r
  // elements that together read "Step 1".
  for (const std::string& run : runs) text += "<a:r><a:t>" + run + "</a:t></a:r>";
  // An empty id or type drops the attribute altogether, which is not the same as writing it empty.
  // The further paragraphs are ready a:p elements and follow the first one.
  return "<dgm:pt" + (modelId.empty() ? std::string() : " modelId=\"" + modelId + "\"") +
         (type.empty() ? std::string() : " type=\"" + type + "\"") + "><dgm:t><a:bodyPr/><a:p>" + text +
         "</a:p>" + moreParagraphs + "</dgm:t></dgm:pt>";
}

// The ids count from zero, n0, n1 and so on; persisted shapes are matched to these points by
// writing the same ids in Shape.
inline std::string Nodes(const std::vector<std::string>& texts) {
  std::string points;
  for (std::size_t i = 0; i < texts.size(); ++i) points += Point("n" + std::to_string(i), {texts[i]});
  return points;
}

// The data part: its points and connections, naming the persisted drawing
// when asked.
inline std::string Data(const std::string& points, const std::string& connections = "",
                        bool persisted = false) {
  // The relId must equal the id that Package gives the drawing's relationship. Asking for it here
  // only writes the reference; the part itself appears when the Diagram has a PersistedXml, so
  // tests of persisted shapes need both.
  return "<dgm:dataModel xmlns:dgm=\"" + kDgm + "\" xmlns:a=\"" + kA + "\"><dgm:ptLst>" + points +
         "</dgm:ptLst><dgm:cxnLst>" + connections + "</dgm:cxnLst>" +
         (persisted ? "<dgm:extLst><a:ext uri=\"x\"><dsp:dataModelExt xmlns:dsp=\"" + kDsp +
                          "\" relId=\"rIdDrawing\"/></a:ext></dgm:extLst>"
                    : std::string()) +
         "</dgm:dataModel>";
}

// A persisted shape in points.
inline std::string Shape(const std::string& modelId, double x, double y, double width, double height,
                         const std::string& preset = "rect") {
  // There are 12700 EMU to the point, so 10 becomes 127000. The cast cuts off what is left of a
  // fraction.
  const auto emu = [](double points) { return std::to_string(static_cast<long long>(points * 12700)); };
  // An empty preset leaves out a:prstGeom, giving a shape that has a size but no geometry.
  return "<dsp:sp modelId=\"" + modelId + "\"><dsp:spPr><a:xfrm><a:off x=\"" + emu(x) + "\" y=\"" + emu(y) +
         "\"/><a:ext cx=\"" + emu(width) + "\" cy=\"" + emu(height) + "\"/></a:xfrm>" +
         (preset.empty() ? std::string() : "<a:prstGeom prst=\"" + preset + "\"/>") + "</dsp:spPr></dsp:sp>";
}

inline std::string Persisted(const std::string& shapes) {
  // Binds the dsp and a prefixes that the fragments from Shape use without declaring them.
  return "<dsp:drawing xmlns:dsp=\"" + kDsp + "\" xmlns:a=\"" + kA + "\"><dsp:spTree>" + shapes +
         "</dsp:spTree></dsp:drawing>";
}

struct Diagram {
  // Not explicit and with defaults after the data, so a braced list such as {data, "x"} turns into
  // a Diagram at the call. The strings are taken by value and moved into place.
  Diagram(std::string data, std::string layoutId = "urn:microsoft.com/office/officeart/2005/8/layout/default",
          std::string persisted = "", double width = 200, double height = 100)
      : DataXml(std::move(data)),
        LayoutId(std::move(layoutId)),
        PersistedXml(std::move(persisted)),
        Width(width),
        Height(height) {}
  std::string DataXml;
  // Written as the uniqueId of the layout part.
  std::string LayoutId;
  std::string PersistedXml;  // empty: no persisted drawing part
  double Width;              // points; 0 writes a 0 x 0 extent
  double Height;
};

// The extent is the attribute text itself, for example cx="1" cy="1". The ids must match the
// relationships in Package, which also binds the prefixes used here on w:document.
inline std::string Paragraph(const std::string& extent) {
  return "<w:p><w:r><w:drawing><wp:inline><wp:extent " + extent + "/><a:graphic><a:graphicData uri=\"" +
         kDgm +
         "\"><dgm:relIds r:dm=\"rIdData\" r:lo=\"rIdLayout\" r:qs=\"\" "
         "r:cs=\"\"/></a:graphicData></a:graphic>"
         "</wp:inline></w:drawing></w:r></w:p>";
}

// The package's bytes; with styles, the body of a styles part
// (w:docDefaults, w:style ...).
inline std::string Package(const Diagram& diagram, const std::string& body = "",
                           const std::string& styles = "") {
  // Ends in a slash so that a relationship type is made by adding a word. Without that slash it is
  // the namespace of the r prefix, which is why the document markup cuts off the last character.
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const auto emu = [](double points) { return std::to_string(static_cast<long long>(points * 12700)); };
  // Only the default paragraph uses this. When a body is passed in, it states its own extents and
  // the diagram's width and height have no effect.
  const std::string extent = "cx=\"" + emu(diagram.Width) + "\" cy=\"" + emu(diagram.Height) + "\"";
  const std::string document =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns:r=\"" +
      rel.substr(0, rel.size() - 1) +
      "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" xmlns:a=\"" +
      kA + "\" xmlns:dgm=\"" + kDgm + "\"><w:body>" + (body.empty() ? Paragraph(extent) : body) +
      "</w:body></w:document>";
  std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rIdData\" Type=\"" +
      rel + "diagramData\" Target=\"diagrams/data1.xml\"/><Relationship Id=\"rIdLayout\" Type=\"" + rel +
      "diagramLayout\" Target=\"diagrams/layout1.xml\"/>";
  // Styles and the persisted drawing are optional. Each relationship is written under the same
  // condition as its part further down, so that none points to a part left out of the package.
  if (!styles.empty())
    rels += "<Relationship Id=\"rIdStyles\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>";
  if (!diagram.PersistedXml.empty())
    rels +=
        "<Relationship Id=\"rIdDrawing\" Type=\"http://schemas.microsoft.com/office/2007/relationships/"
        "diagramDrawing\" Target=\"diagrams/drawing1.xml\"/>";
  rels += "</Relationships>";
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "<Override PartName=\"/word/diagrams/data1.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.diagramData+xml\"/>"
       "<Override PartName=\"/word/diagrams/layout1.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.diagramLayout+xml\"/>"
       "<Override PartName=\"/word/diagrams/drawing1.xml\" "
       "ContentType=\"application/vnd.ms-office.drawingml.diagramDrawing+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           rel + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", document},
      {"word/_rels/document.xml.rels", rels},
      {"word/diagrams/data1.xml", diagram.DataXml},
      {"word/diagrams/layout1.xml",
       "<dgm:layoutDef xmlns:dgm=\"" + kDgm + "\" uniqueId=\"" + diagram.LayoutId + "\"/>"},
  };
  if (!diagram.PersistedXml.empty()) entries.emplace_back("word/diagrams/drawing1.xml", diagram.PersistedXml);
  if (!styles.empty())
    entries.emplace_back("word/styles.xml",
                         "<w:styles "
                         "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
                         "main\">" +
                             styles + "</w:styles>");
  return testsupport::BuildPackage(entries);
}

inline std::unique_ptr<WordDocument> Load(const Diagram& diagram, const std::string& body = "",
                                          const std::string& styles = "") {
  const std::string bytes = Package(diagram, body, styles);
  // The stream is local and gone when Load returns, so the document must have read what it needs
  // by then.
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return WordDocument::Load(&stream);
}

}  // namespace marlune::word::smartart_fixture
