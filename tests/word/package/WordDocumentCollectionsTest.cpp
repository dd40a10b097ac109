// The document-wide collections of the body, the save-side document type
// check and the revision ids of edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/PackageBuilder.h"
#include "word/BlockContentControls.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/smartart/WordSmartArt.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word {
namespace {

using namespace fixture;
namespace ox = core::ooxml;
namespace w = ox::names::w;

const std::string kWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const std::string kA = "http://schemas.openxmlformats.org/drawingml/2006/main";

// A paragraph whose one run shows a graphic of the kind the data names.
std::string GraphicParagraph(const std::string& uri, const std::string& data) {
  // uri names the kind of graphic and data is its payload. The wp and a prefixes are bound inside
  // the fragment; r, used by the payloads below, must come from the document around it.
  return "<w:p><w:r><w:drawing><wp:inline xmlns:wp=\"" + kWp +
         "\"><wp:extent cx=\"914400\" cy=\"914400\"/><wp:docPr id=\"1\" name=\"g\"/><a:graphic xmlns:a=\"" +
         kA + "\"><a:graphicData uri=\"" + uri + "\">" + data +
         "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

std::string ChartParagraph() {
  // rIdChart has to match the relationship in kChartPart. Both chart paragraphs of the test use
  // this id, so they share one part.
  return GraphicParagraph("http://schemas.openxmlformats.org/drawingml/2006/chart",
                          "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                          "r:id=\"rIdChart\"/>");
}

std::string SmartArtParagraph() {
  // LoadCollections adds no diagram parts, so this graphic has to be found by its markup alone.
  return GraphicParagraph(
      "http://schemas.openxmlformats.org/drawingml/2006/diagram",
      "<dgm:relIds xmlns:dgm=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\" "
      "r:dm=\"\" r:lo=\"\" r:qs=\"\" r:cs=\"\"/>");
}

std::string Text(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

std::string Table(const std::string& cellContent) {
  return "<w:tbl><w:tr><w:tc>" + cellContent + "</w:tc></w:tr></w:tbl>";
}

const std::vector<ExtraPart> kChartPart = {
    {"word/charts/chart1.xml",
     "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart><c:plotArea>"
     "</c:plotArea></c:chart></c:chartSpace>",
     "chart", "rIdChart"}};

// Two sections: the first holds a chart paragraph and a table whose nested
// table holds the other chart; the second a SmartArt paragraph and a table.
std::unique_ptr<WordDocument> LoadCollections() {
  // A section ends at the paragraph whose properties hold a w:sectPr, and the w:sectPr at the end
  // of the body closes the last one. The w:p after the nested table ends the outer cell, as
  // WordprocessingML requires a cell to end with a paragraph.
  return LoadBody(
      Text("A") + ChartParagraph() + Table(Text("B") + Table(Text("İç") + ChartParagraph()) + "<w:p/>") +
          "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" + SmartArtParagraph() + Table(Text("C")) + "<w:sectPr/>",
      kChartPart);
}

std::vector<std::u16string> Texts(const std::vector<WordParagraph>& paragraphs) {
  std::vector<std::u16string> texts;
  for (const WordParagraph& paragraph : paragraphs) texts.push_back(paragraph.Text());
  return texts;
}

// Among the expected texts, the outer cell gives "B" and its empty last paragraph before the
// nested table's "İç" and chart paragraph: a table's own paragraphs come first, even one placed
// after the nested table.
TEST(WordDocumentCollections, TablesParagraphsChartsAndSmartArtOfTheBody) {
  auto document = LoadCollections();
  ASSERT_EQ(document->Sections().size(), 2u);
  const pugi::xml_node body = document->BodyRoot();
  const pugi::xml_node outer = ox::FirstChild(body, w::tbl);
  const pugi::xml_node nested = ox::FirstDescendant(outer, w::tbl);
  // The body's last element is its w:sectPr, so the one before it is the table holding "C".
  const pugi::xml_node last = ox::LastElement(body).previous_sibling();

  std::vector<pugi::xml_node> tables;
  for (const auto& table : document->TablesIncludingNestedTables()) tables.push_back(table->Element());
  EXPECT_EQ(tables, (std::vector<pugi::xml_node>{outer, nested, last}));

  // Every section's paragraphs first, then each table's own, nested tables included.
  EXPECT_EQ(Texts(document->EnumerateBodyParagraphs()),
            (std::vector<std::u16string>{u"A", u"", u"", u"B", u"", u"İç", u"", u"C"}));

  const std::vector<WordParagraph> charted = document->ParagraphsCharts();
  const std::vector<WordChart> charts = document->Charts();
  ASSERT_EQ(charted.size(), 2u);
  ASSERT_EQ(charts.size(), 2u);
  // Index 1 is the nested chart because the one directly in the body comes first. The next check
  // ties the two lists together: entry 1 of ParagraphsCharts is the paragraph that holds entry 1
  // of Charts.
  EXPECT_EQ(ox::NearestAncestor(charts[1].Drawing(), w::tbl), nested) << "the chart of the nested table";
  EXPECT_EQ(charted[1].Paragraph(), ox::NearestAncestor(charts[1].Drawing(), w::p));

  const std::vector<WordSmartArt> diagrams = document->SmartArts();
  ASSERT_EQ(diagrams.size(), 1u);
  // A section lists only its own graphics, and the break puts the SmartArt in the second.
  EXPECT_TRUE(document->Sections()[0]->SmartArts().empty());
  const std::vector<WordParagraph> holders = document->Sections()[1]->ParagraphsSmartArts();
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].Paragraph(), ox::NearestAncestor(diagrams[0].Drawing(), w::p));
}

TEST(WordDocumentCollections, TheTableOfContentsIsTheBodysControlElseABareFieldMovedIntoOne) {
  // The w:docPartGallery value marks the control as a table of contents; it holds no TOC field, so
  // none is needed.
  auto controlled = LoadBody(
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj></w:sdtPr>"
      "<w:sdtContent><w:p/></w:sdtContent></w:sdt><w:p/><w:sectPr/>");
  const std::optional<WordTableOfContent> found = controlled->TableOfContent();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Element(), ox::FirstChild(controlled->BodyRoot(), w::sdt));

  auto bare = LoadBody("<w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \"/></w:p><w:sectPr/>");
  // This call edits the document when it finds only a field: the paragraph is moved into a new
  // w:sdt, and the result refers to that control.
  const std::optional<WordTableOfContent> imported = bare->TableOfContent();
  ASSERT_TRUE(imported);
  // No w:p is left beside the control, and w:sectPr still comes last, where the body needs it.
  EXPECT_EQ(ChildNames(bare->BodyRoot()), "w:sdt w:sectPr");
  EXPECT_EQ(imported->Element(), ox::FirstChild(bare->BodyRoot(), w::sdt));

  EXPECT_FALSE(LoadBody("<w:p/><w:sectPr/>")->TableOfContent());
}

// A package whose main part has the content type, its part carrying a VBA project when asked.
std::unique_ptr<WordDocument> LoadKind(const std::string& contentType, bool vbaProject) {
  // Only the opening tag, shared by both relationship parts; each adds its own closing tag.
  const std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // word/vbaProject.bin is in the package in every case. What makes the main part carry a VBA
  // project is the relationship to it, written only when vbaProject is true.
  return LoadBytes(testsupport::BuildPackage({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
       "<Override PartName=\"/word/document.xml\" ContentType=\"" +
           contentType + "\"/></Types>"},
      {"_rels/.rels", relationships + "<Relationship Id=\"rId1\" Type=\"" + kRel +
                          "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", Document("<w:p/>")},
      {"word/_rels/document.xml.rels",
       relationships +
           (vbaProject ? "<Relationship Id=\"rIdVba\" "
                         "Type=\"http://schemas.microsoft.com/office/2006/relationships/vbaProject\" "
                         "Target=\"vbaProject.bin\"/>"
                       : "") +
           "</Relationships>"},
      {"word/vbaProject.bin", "VBA"},
  }));
}

TEST(WordDocumentTypeAlignment, TheExtensionAsksForAKindAndPlainKindsCarryNoMacros) {
  const std::string document =
      "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
  const std::string macroDocument = "application/vnd.ms-word.document.macroEnabled.main+xml";
  const std::string macroTemplate = "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
  const std::string plainTemplate =
      "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
  struct Case {
    const char* name;
    // A reference, so the strings above must outlive the table.
    const std::string& contentType;
    bool vbaProject;
    const char* path;
    bool expected;
  };
  // True means that the content type does not fit what the path asks for, or that a plain kind has
  // a VBA project, as with fatura.docx. The extension is read without regard to case, so
  // FATURA.DOTX asks for a template. In dir.x/fatura the dot belongs to the folder; with no
  // extension a document is asked for, which a template is not.
  const Case cases[] = {
      {"a document saved as a document", document, false, "out/fatura.docx", false},
      {"a document saved as a template, the extension in capitals", document, false, "FATURA.DOTX", true},
      {"a document saved as a macro-enabled document", document, false, "fatura.docm", true},
      {"a plain document carrying a VBA project", document, true, "fatura.docx", true},
      {"a macro-enabled document keeps its project", macroDocument, true, "fatura.docm", false},
      {"a macro-enabled template", macroTemplate, false, "C:\\şablon\\fatura.dotm", false},
      {"a template saved where no extension asks for one", plainTemplate, false, "dir.x/fatura", true},
      {"an extension of no package format asks for a document", document, false, "fatura.pdf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadKind(c.contentType, c.vbaProject)->NeedsDocumentTypeAlignment(c.path), c.expected);
  }
}

// Revision ids count per document: the same edits of the same input give the same ids.
TEST(WordDocumentRevisionIds, EachDocumentCountsFromOne) {
  // Two rounds, each with a new document: a counter shared between documents would answer "3" at
  // the start of the second.
  for (int run = 0; run < 2; ++run) {
    auto document = LoadBody("<w:p/>");
    EXPECT_EQ(document->GenerateRevisionId(), "1");
    EXPECT_EQ(document->GenerateRevisionId(), "2");
  }
}

}  // namespace
}  // namespace marlune::word
