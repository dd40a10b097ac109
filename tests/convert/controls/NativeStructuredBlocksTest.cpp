// Block content controls written as the body writes its own content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/StyleSheetFixture.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/drawings/vml/NativeVmlText.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/PackageBuilder.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_structured_blocks_test {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::RenderBody;

std::string Paragraph(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// Wraps the content in block-level controls, one inside the other, with the content in the
// innermost. Zero levels return the content unchanged.
std::string Nested(int levels, const std::string& content) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<w:sdt><w:sdtPr/><w:sdtContent>";
  xml += content;
  for (int i = 0; i < levels; ++i) xml += "</w:sdtContent></w:sdt>";
  return xml;
}

TEST(NativeStructuredBlocks, TablesAndParagraphsOfAControlAreWrittenInPlace) {
  const std::string table =
      "<w:tbl><w:tr><w:tc>" + Paragraph("A") + "</w:tc><w:tc>" + Paragraph("B") + "</w:tc></w:tr></w:tbl>";
  // Mixes a table, a paragraph and a paragraph two controls further down inside one control, so
  // that order is checked across several depths at once.
  auto document = LoadWithStyles(
      "", Paragraph("Önce") + Nested(1, table + Paragraph("İçinde") + Nested(2, Paragraph("Derin"))) +
              Paragraph("Sonra"));
  WordPdfExportOptions options;
  CapturingFlow flow;
  RenderBody(*document, flow, &options);
  // The cell texts "A" and "B" are not among the captured paragraphs. The table shows up only as a
  // recorded call, which is looked for further down.
  ASSERT_EQ(flow.Paragraphs.size(), 4u);
  EXPECT_EQ(flow.Text(0), u"Önce");
  EXPECT_EQ(flow.Text(1), u"İçinde");
  EXPECT_EQ(flow.Text(2), u"Derin");
  EXPECT_EQ(flow.Text(3), u"Sonra");
  const auto& calls = flow.Recorder.Calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Table 1 rows"), calls.end());
  for (const auto& warning : options.ExportWarnings)
    EXPECT_NE(warning.Code(), "native-body-element-unsupported");
}

// A control's content elements are its own blocks, in order: a nested
// control stays one element, opened when it is written.
TEST(NativeStructuredBlocks, AControlsElementsAreItsOwnBlocks) {
  const std::string table = "<w:tbl><w:tr><w:tc>" + Paragraph("A") + "</w:tc></w:tr></w:tbl>";
  auto document = LoadWithStyles("", Nested(1, table + Paragraph("B") + Nested(1, Paragraph("C"))));
  // The outer control is the first w:sdt child of the body. The nested one is not a child of the
  // body, so it cannot be picked by mistake.
  const pugi::xml_node control =
      core::ooxml::FirstChild(document->TryGetBodyRoot(), core::ooxml::names::w::sdt);
  const NativeElementList elements =
      CollapseNativeParagraphElements(GetNativeStructuredBlockElements(*document, control, false));
  std::vector<word::WordElementKind> kinds;
  for (const auto& element : elements) kinds.push_back(element->Kind());
  // The last kind is the nested control itself, not the paragraph "C" inside it. Flattening it
  // here would give a second Paragraph instead.
  EXPECT_EQ(kinds, (std::vector<word::WordElementKind>{word::WordElementKind::Table,
                                                       word::WordElementKind::Paragraph,
                                                       word::WordElementKind::StructuredDocumentTag}));
}

// The limit is inclusive: 128 nested controls still render their paragraph, and 129 raise
// InvalidDataError with the exact message compared below.
TEST(NativeStructuredBlocks, NestingStopsAtTheControlLimit) {
  {
    auto document = LoadWithStyles("", Nested(128, Paragraph("Derin")));
    CapturingFlow flow;
    RenderBody(*document, flow);
    ASSERT_EQ(flow.Paragraphs.size(), 1u);
    EXPECT_EQ(flow.Text(0), u"Derin");
  }
  auto document = LoadWithStyles("", Nested(129, Paragraph("Derin")));
  CapturingFlow flow;
  try {
    RenderBody(*document, flow);
    // Reached only when nothing was thrown. Without this line a missing limit would pass the try
    // block unnoticed.
    ADD_FAILURE() << "no limit error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Structured document tag nesting exceeds the supported limit of 128 levels.");
  }
  // The sole paragraph sits in the innermost control, past the limit, so the failed rendering must
  // have written none.
  EXPECT_TRUE(flow.Paragraphs.empty());
  // The depth is restored after the failure: the next conversion renders.
  auto again = LoadWithStyles("", Nested(3, Paragraph("Yine")));
  CapturingFlow next;
  RenderBody(*again, next);
  ASSERT_EQ(next.Paragraphs.size(), 1u);
}

// A body under core properties holding the content (and application
// properties holding the company when one is given).
std::unique_ptr<word::WordDocument> WithCoreProperties(const std::string& body, const std::string& content,
                                                       const std::string& company = "") {
  // Unpacks a finished fixture package so that its root relationships can be replaced and property
  // parts added before it is built again. The loop binds each entry by reference, so assigning to
  // the part changes the list itself.
  auto entries = testsupport::ReadPackage(word::fixture::Docx(word::fixture::Document(body)));
  for (auto& [name, part] : entries) {
    if (name != "_rels/.rels") continue;
    part =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        word::fixture::kRel +
        "officeDocument\" Target=\"word/document.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/><Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
        "Target=\"docProps/app.xml\"/></Relationships>";
  }
  // This part is added even when no company is given, because the relationships above name it in
  // every case. The Company element is then simply empty.
  entries.emplace_back("docProps/app.xml",
                       "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "extended-properties\"><Company>" +
                           company + "</Company></Properties>");
  entries.emplace_back(
      "docProps/core.xml",
      "<cp:coreProperties "
      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">" +
          content + "</cp:coreProperties>");
  return word::fixture::LoadBytes(testsupport::BuildPackage(entries));
}

// Each control stores the text "Kayıtlı". Seeing it in the result means that no property value was
// taken, and seeing anything else means that the stored content was replaced.
TEST(NativeStructuredBlocks, APropertyBoundControlShowsThePropertyValue) {
  struct Case {
    const char* Name;
    std::string Properties;  // of the control
    std::string Core;
    std::u16string Expected;
  };
  // The path names the title, yet the date case uses it too and expects the created date, so there
  // the alias decides. With a blank alias the path decides. An alias of "Title" without this
  // binding leaves the control unbound, while the subtitle case has no binding but is marked as
  // showing its placeholder.
  const std::string binding = "<w:dataBinding w:xpath=\"/ns1:coreProperties[1]/ns0:title[1]\"/>";
  const std::vector<Case> cases = {
      {"a title alias", "<w:alias w:val=\"Title\"/>" + binding, "<dc:title>Yıllık Rapor</dc:title>",
       u"Yıllık Rapor"},
      {"an empty title", "<w:alias w:val=\"Title\"/>" + binding, "<dc:title> </dc:title>", u"Kayıtlı"},
      {"the title by its XPath", "<w:alias w:val=\" \"/>" + binding, "<dc:title>Yıllık Rapor</dc:title>",
       u"Yıllık Rapor"},
      {"a subtitle alias", "<w:alias w:val=\"Subtitle\"/><w:showingPlcHdr/>", "<dc:subject>Özet</dc:subject>",
       u"Özet"},
      {"a date alias", "<w:alias w:val=\"Date\"/>" + binding,
       "<dcterms:created>2013-04-16T09:30:00Z</dcterms:created>", u"2013-04-16"},
      {"a value of two lines", "<w:alias w:val=\"Title\"/>" + binding, "<dc:title>Bir\nİki</dc:title>",
       u"Bir\nİki"},
      {"an unbound control", "<w:alias w:val=\"Title\"/>", "<dc:title>Yıllık Rapor</dc:title>", u"Kayıtlı"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = WithCoreProperties("<w:sdt><w:sdtPr>" + c.Properties + "</w:sdtPr><w:sdtContent>" +
                                           Paragraph("Kayıtlı") + "</w:sdtContent></w:sdt>",
                                       c.Core);
    CapturingFlow flow;
    RenderBody(*document, flow);
    ASSERT_EQ(flow.Paragraphs.size(), 1u);
    // The property value arrives as one run, even the value of two lines, whose line feed stays
    // inside the run's text.
    ASSERT_EQ(flow.Runs(0).size(), 1u);
    EXPECT_EQ(flow.Text(0), c.Expected);
  }
}

TEST(NativeStructuredBlocks, PropertyPlaceholdersOfCoverTextTakeTheDocumentsValues) {
  auto document = WithCoreProperties("<w:p/>",
                                     "<dc:creator>Ayşe</dc:creator><dcterms:created>2024-02-29T23:10:00Z"
                                     "</dcterms:created><dc:title> </dc:title>",
                                     "Ege Yıldırım");
  // Both "[company name]" and "[Company Name]" are replaced but "[COMPANY NAME]" is not, so the
  // match does not ignore case altogether. The blank title leaves its placeholder standing. The
  // created time 23:10 UTC gives 2024-02-29: the time is dropped and the day does not shift.
  EXPECT_EQ(ResolveNativeBuiltInPropertyPlaceholders(
                *document,
                u"[Date] [Date], [Author] for [company name] / [Company Name]; [COMPANY NAME] "
                u"[Document Title]"),
            u"2024-02-29 2024-02-29, Ayşe for Ege Yıldırım / Ege Yıldırım; [COMPANY NAME] [Document Title]");
  EXPECT_EQ(ResolveNativeBuiltInPropertyPlaceholders(*document, u""), u"");
  // Here the company is an empty element and the created date is absent. Both count as no value,
  // so the placeholders stay as written.
  auto bare = WithCoreProperties("<w:p/>", "");
  EXPECT_EQ(ResolveNativeBuiltInPropertyPlaceholders(*bare, u"[company name] [Date]"),
            u"[company name] [Date]");
}

TEST(NativeStructuredBlocks, CoverTextBoxesShowTheDocumentsPropertyValues) {
  // Builds the control either inside a paragraph around its run, or around the whole paragraph.
  // Neither form carries a data binding, so in a text box the alias alone must be enough to find
  // the property.
  const auto bound = [](const std::string& alias, const std::string& text, bool inline_) {
    const std::string run = "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
    const std::string properties = "<w:sdtPr><w:alias w:val=\"" + alias + "\"/></w:sdtPr>";
    return inline_ ? "<w:p><w:sdt>" + properties + "<w:sdtContent>" + run + "</w:sdtContent></w:sdt></w:p>"
                   : "<w:sdt>" + properties + "<w:sdtContent><w:p>" + run + "</w:p></w:sdtContent></w:sdt>";
  };
  struct Case {
    const char* Name;
    std::string Content;
    std::u16string Expected;
  };
  // In the first case only the bracketed part gives way, so "  [Company name] " keeps its two
  // leading spaces and one trailing space. Ordinary stored text such as "Eski başlık" is replaced
  // as a whole. The last case has no control at all, so its placeholders are resolved from the
  // text itself.
  const std::vector<Case> cases = {
      {"a placeholder keeps its spacing around the company", bound("Company", "  [Company name] ", true),
       u"  Ege Yıldırım "},
      {"stored text gives way to the bound title", bound("Title", "Eski başlık", true), u"Yıllık Rapor"},
      {"a control around the paragraph binds too", bound("Author", "Yazar", false), u"Ayşe"},
      {"a property without a value keeps the text", bound("Subtitle", "Alt başlık", true), u"Alt başlık"},
      {"placeholders outside controls", "<w:p><w:r><w:t>[Author], [Date]</w:t></w:r></w:p>",
       u"Ayşe, 2024-02-29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = WithCoreProperties(
        "<w:p><w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" "
        "style=\"position:absolute;width:200pt;height:40pt\"><v:textbox><w:txbxContent>" +
            c.Content + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>",
        "<dc:creator>Ayşe</dc:creator><dc:title>Yıllık Rapor</dc:title>"
        "<dcterms:created>2024-02-29T23:10:00Z</dcterms:created>",
        "Ege Yıldırım");
    const pugi::xml_node shape =
        core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::QName{"v:shape"});
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    std::u16string text;
    // The run texts are joined before comparing, so the check does not depend on how the text is
    // split into runs.
    for (const auto& run : GetNativeVmlTextRuns(*document, shape, defaults, nullptr)) text += run->Text();
    EXPECT_EQ(text, c.Expected);
  }
}

// The cover is recognised by its gallery value "Cover Pages". What follows the control decides
// whether a page break is written after it.
TEST(NativeStructuredBlocks, ACoverPageShowsItsContentAndBreaksOnlyBeforeBodyContent) {
  const std::string cover =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
      "<w:sdtContent>" +
      Paragraph("Kapak") + "</w:sdtContent></w:sdt>";
  const std::string table = "<w:tbl><w:tr><w:tc>" + Paragraph("A") + "</w:tc></w:tr></w:tbl>";
  struct Case {
    const char* Name;
    std::string After;
    bool Break;
  };
  // A paragraph holding one space counts as empty, like a paragraph without runs, so neither calls
  // for a break. A table does. A paragraph that starts with its own page break already moves on,
  // and a second break from the cover would leave an empty page.
  const Case cases[] = {
      {"empty paragraphs and a section break",
       "<w:p/><w:p><w:r><w:t xml:space=\"preserve\"> </w:t></w:r></w:p>", false},
      {"a table", table, true},
      {"a paragraph breaking its page itself",
       "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + Paragraph("B"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = LoadWithStyles("", cover + c.After);
    WordPdfExportOptions options;
    CapturingFlow flow;
    RenderBody(*document, flow, &options);
    ASSERT_FALSE(flow.Paragraphs.empty());
    EXPECT_EQ(flow.Text(0), u"Kapak");
    const auto& calls = flow.Recorder.Calls;
    // The cover's own break is the one break that is not forced.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "PageBreak") != calls.end(), c.Break);
    // Holds for every case: the cover control and what follows it are written without being
    // reported as unsupported body elements.
    for (const auto& warning : options.ExportWarnings)
      EXPECT_NE(warning.Code(), "native-body-element-unsupported");
  }
}

}  // namespace
}  // namespace native_structured_blocks_test
}  // namespace marlune::convert
