// SmartArt diagrams on the page: drawn as blocks of the flow with their
// node texts as real text, and the report saying how faithful each is.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"
#include "support/ExternalTool.h"
#include "support/SharedData.h"
#include "word/WordFixture.h"
#include "word/drawings/smartart/SmartArtFixture.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace sf = word::smartart_fixture;

// Positions are in points from the top left corner of the page, as pdftotext reports them. The
// bottom edge is matched when parsing but not kept.
struct Word {
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
  std::string Text;
};

// The words of the first page in reading order, y downwards.
std::vector<Word> Words(const std::string& path) {
  // Only page one is read, so a word that flowed to a second page counts as missing. The quotes
  // around the path are needed: the narrow-word test puts its case name, "laid out", into the file
  // name, blank included.
  const std::string xml = testsupport::RunTool("pdftotext -bbox -f 1 -l 1 '" + path + "' -").Output;
  // The text is captured as it stands in the XML, with entities such as &amp; left escaped, so the
  // words looked for should contain no markup characters.
  static const std::regex kWord(
      R"re(<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" yMax="[^"]*">([^<]*)</word>)re");
  std::vector<Word> words;
  for (std::sregex_iterator it(xml.begin(), xml.end(), kWord), end; it != end; ++it)
    words.push_back(
        {std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()), (*it)[4].str()});
  return words;
}

// The whole word must match, and the first match wins. The result points into the given vector,
// which therefore has to outlive it, so callers keep the words in a named variable. As pdftotext
// splits at blanks, a text of two words is never found this way.
const Word* Find(const std::vector<Word>& words, const std::string& text) {
  const auto found = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.Text == text; });
  return found == words.end() ? nullptr : &*found;
}

// The codes of the conversion's warnings.
std::vector<std::string> Warnings(word::WordDocument& document) {
  // Repeated codes are kept and the order is that of the report, so callers can compare the full
  // list or count one code.
  std::vector<std::string> warnings;
  const auto result = ConvertToPdfWithEvidence(&document);
  for (const auto& warning : *result.LiveReport()->Warnings()) warnings.push_back(warning.Code());
  return warnings;
}

// The text is put into the XML unescaped, so it must not contain & or <. The preserve attribute
// keeps blanks at its ends.
std::string Text(const std::string& text) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// A point is 12700 EMU, so 200 by 100 points become cx="2540000" cy="1270000". The cast to an
// integer matters: to_string of a double would write decimals into the attribute.
std::string Diagram(double width, double height) {
  const auto emu = [](double points) { return std::to_string(static_cast<long long>(points * 12700)); };
  return sf::Paragraph("cx=\"" + emu(width) + "\" cy=\"" + emu(height) + "\"");
}

// Skipping in SetUp keeps the test body from running at all, so the tests need no check of their
// own before they call the tool.
class SmartArtPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }
};

// The diagram's bold Calibri is no family of the document, whose text is
// all in a serif face: it is registered for the diagram, so that Turkish
// letters are written in its installed twin.
TEST_F(SmartArtPdf, TurkishNodeTextsAreRealTextBetweenTheParagraphs) {
  auto document = sf::Load({sf::Data(sf::Nodes({"Giriş", "Kayıt", "Değer"}))},
                           Text("Before") + Diagram(200, 100) + Text("After"),
                           "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Serif\" "
                           "w:hAnsi=\"Liberation Serif\"/></w:rPr></w:rPrDefault></w:docDefaults>");
  // The full list is compared, so an additional warning, a missing one or another order fails the
  // test.
  EXPECT_EQ(Warnings(*document),
            (std::vector<std::string>{"font-family-substitution", "native-smart-art-layout-approximated"}));
  const std::string path = testing::SavePdfToTempFile(*document, "smartart-turkish.pdf");
  // The font list is searched for a substring because an embedded subset carries a prefix before
  // the name of its font.
  EXPECT_NE(testsupport::RunTool("pdffonts '" + path + "'").Output.find("Carlito-Bold"), std::string::npos);
  const std::vector<Word> words = Words(path);
  const Word* before = Find(words, "Before");
  const Word* after = Find(words, "After");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  // As y grows downwards, a node between the paragraphs has a top edge strictly below that of
  // "Before" and strictly above that of "After".
  for (const char* node : {"Giriş", "Kayıt", "Değer"}) {
    const Word* word = Find(words, node);
    ASSERT_NE(word, nullptr) << node;
    EXPECT_GT(word->YMin, before->YMin) << node;
    EXPECT_LT(word->YMin, after->YMin) << node;
  }
}

TEST_F(SmartArtPdf, ADiagramWiderThanTheColumnIsScaledToIt) {
  // The diagram asks for 1200 points, while the column is only 523.3 - 72 = 451.3 points wide, so
  // it has to shrink to about 0.38 of its size.
  auto document =
      sf::Load({sf::Data(sf::Nodes({"Left", "Right"})), "urn:x/layout/process6"}, Diagram(1200, 200));
  const std::vector<Word> words = Words(testing::SavePdfToTempFile(*document, "smartart-wide.pdf"));
  const Word* right = Find(words, "Right");
  ASSERT_NE(right, nullptr);
  // A4 with the default margins of 72 pt: the column ends at 523.3.
  EXPECT_LT(right->XMax, 523.3);
  // The lower bound keeps the test from passing on a diagram shrunk far too much or stacked at the
  // left: the word has to end beyond the middle of the page, which is about 595.3 / 2 = 297.6.
  EXPECT_GT(right->XMax, 300);
}

// A word wider than its node is set smaller to fit, in the laid-out and
// in the persisted diagrams alike, rather than cut short.
TEST_F(SmartArtPdf, AWordWiderThanItsNodeIsSetSmallerNotCut) {
  // This data goes with the persisted case, whose two shapes are 40 wide. The second starts at 50,
  // so together they fill the 90 given as the width of the diagram.
  const std::string data = sf::Data(sf::Nodes({"Başlangıçlar", "Son"}), "", true);
  const struct {
    const char* name;
    sf::Diagram diagram;
  } cases[] = {
      {"laid out",
       {sf::Data(sf::Nodes({"Başlangıçlar", "Son", "Bitiş"})), "urn:x/layout/process6", "", 200, 60}},
      {"persisted",
       {data, "x", sf::Persisted(sf::Shape("n0", 0, 0, 40, 40) + sf::Shape("n1", 50, 0, 40, 40)), 90, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = sf::Load(c.diagram);
    const std::vector<Word> words =
        Words(testing::SavePdfToTempFile(*document, std::string("smartart-narrow-") + c.name + ".pdf"));
    // Find compares whole words, so a word that was cut short or broken over two lines gives
    // nullptr here. The size of the type itself is not measured.
    EXPECT_NE(Find(words, "Başlangıçlar"), nullptr);
  }
}

// Beside a text box the diagram is drawn at once, before the paragraph's
// text and its box.
TEST_F(SmartArtPdf, ADiagramBesideATextBoxComesFirst) {
  // The v prefix is declared on the shape itself, so the run can be put into a paragraph whose
  // surroundings do not know it.
  const std::string box =
      "<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" style=\"width:100pt;height:40pt\">"
      "<v:textbox><w:txbxContent><w:p><w:r><w:t>Kutu</w:t></w:r></w:p></w:txbxContent></v:textbox>"
      "</v:shape></w:pict></w:r>";
  std::string paragraph = Diagram(200, 100);
  // Inserting before the last closing tag makes the box a further run of the same paragraph, after
  // the run with the diagram.
  paragraph.insert(paragraph.rfind("</w:p>"), box);
  auto document = sf::Load({sf::Data(sf::Nodes({"Düğüm"}))}, paragraph);
  const std::vector<Word> words = Words(testing::SavePdfToTempFile(*document, "smartart-textbox.pdf"));
  const Word* node = Find(words, "Düğüm");
  const Word* inBox = Find(words, "Kutu");
  ASSERT_NE(node, nullptr);
  ASSERT_NE(inBox, nullptr);
  EXPECT_LT(node->YMin, inBox->YMin);
}

// A header's diagram is read through the header's own relationships and
// drawn on every page; the story reports it under its label.
TEST_F(SmartArtPdf, AHeaderDrawsItsDiagram) {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // The header is an XML part of its own and inherits nothing from the document, so each prefix
  // used by the diagram's markup has to be declared on its root.
  const std::string header =
      "<w:hdr xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
      "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" xmlns:a=\"" +
      sf::kA + "\" xmlns:dgm=\"" + sf::kDgm + "\">" + Diagram(200, 60) + "</w:hdr>";
  // The targets are relative to the header part, so they lead to /word/diagrams. The relationships
  // of the document further down name only the header, so looking these ids up there would find no
  // diagram.
  const std::string headerRels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rIdData\" Type=\"" +
      rel + "diagramData\" Target=\"diagrams/data1.xml\"/><Relationship Id=\"rIdLayout\" Type=\"" + rel +
      "diagramLayout\" Target=\"diagrams/layout1.xml\"/></Relationships>";
  // The Default for xml would give the parts a general type only; the overrides tell the document,
  // the header and the two diagram parts apart.
  const std::string types =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/document.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
      "<Override PartName=\"/word/header1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
      "<Override PartName=\"/word/diagrams/data1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.diagramData+xml\"/>"
      "<Override PartName=\"/word/diagrams/layout1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.diagramLayout+xml\"/></Types>";
  // The package is put together by hand because the diagram has to hang on the header part, with
  // the body holding nothing but one word and the header reference.
  const std::string package = testsupport::BuildPackage({
      {"[Content_Types].xml", types},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           rel + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       word::fixture::Document(
           Text("Gövde") +
           "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/></w:sectPr>")},
      {"word/_rels/document.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rIdHeader\" Type=\"" +
           rel + "header\" Target=\"header1.xml\"/></Relationships>"},
      {"word/header1.xml", header},
      {"word/_rels/header1.xml.rels", headerRels},
      {"word/diagrams/data1.xml", sf::Data(sf::Nodes({"Başlık"}))},
      {"word/diagrams/layout1.xml",
       "<dgm:layoutDef xmlns:dgm=\"" + sf::kDgm + "\" uniqueId=\"urn:x/layout/default\"/>"},
  });
  auto document = word::fixture::LoadBytes(package);
  // Single codes are counted instead of comparing the whole list, so other warnings, such as one
  // on fonts, do not matter. Exactly one is expected for the diagram.
  const std::vector<std::string> warnings = Warnings(*document);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "native-smart-art-layout-approximated"), 1);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "native-header-footer-smart-art-unsupported"), 0);
  const std::vector<Word> words = Words(testing::SavePdfToTempFile(*document, "smartart-header.pdf"));
  const Word* node = Find(words, "Başlık");
  const Word* body = Find(words, "Gövde");
  ASSERT_NE(node, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_LT(node->YMin, body->YMin) << "in the header, above the body";
}

TEST_F(SmartArtPdf, TheCorpusDiagramsShowTheirNodeTexts) {
  MARLUNE_REQUIRE_SHARED(shared);
  // Each file names the warning it has to give, which also tells whether its stored shapes were
  // used or its layout was approximated.
  const struct {
    const char* file;
    std::vector<std::string> words;
    const char* warning;
  } cases[] = {
      {"pandoc__diagram.docx", {"top", "middle", "bottom"}, "native-smart-art-persisted-layout"},
      {"openxml-sdk__Complex01.docx", {"Item 1", "Item 2", "Item 3"}, "native-smart-art-persisted-layout"},
      {"openxml-sdk__SmartArt1.docx",
       {"life", "work", "study", "docx", "top1", "top6"},
       "native-smart-art-layout-approximated"},
  };
  for (const auto& c : cases) {
    const std::string bytes = testsupport::ReadFileBytes(shared / "corpus" / "docx" / c.file);
    core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    auto document = word::WordDocument::Load(&stream);
    const std::vector<std::string> warnings = Warnings(*document);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), c.warning), 1) << c.file;
    // The shorter text matches both the body code and the header and footer code, so neither may
    // turn up.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("smart-art-unsupported") != w.npos; }),
              0)
        << c.file;
    // Without -bbox and a page range the tool gives the running text of the whole document, so a
    // text with a blank such as "Item 1" can be looked for. Every case saves under the same name,
    // so the text has to be read before the next turn.
    const std::string text =
        testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*document, "smartart-corpus.pdf") +
                             "' -")
            .Output;
    // This is a substring search: a word also counts when it is part of a longer one.
    for (const std::string& word : c.words) EXPECT_NE(text.find(word), std::string::npos) << c.file << word;
  }
}

// A diagram's text is known only when it is drawn: beyond a plain ASCII
// body it is written in an installed family that has it, and text no font
// writes stops the save, located at its drawing text.
TEST_F(SmartArtPdf, NodeTextsBeyondAPlainBodyAreDrawnOrStopTheSave) {
  // The symbols need an installed family that has them, so without this one the outcome would
  // depend on the machine.
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  auto symbols = sf::Load({sf::Data(sf::Nodes({"\xE2\x9C\x93 ok", "\xE2\x98\x85 one"}))},
                          Text("Sales") + Diagram(300, 100));
  const std::string text =
      testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*symbols, "smartart-symbols.pdf") +
                           "' -")
          .Output;
  EXPECT_NE(text.find("\xE2\x9C\x93 ok"), std::string::npos) << text;
  EXPECT_NE(text.find("\xE2\x98\x85 one"), std::string::npos) << text;

  // U+E000 lies in the private use area, where Unicode assigns no character. A hex escape takes in
  // every hex digit that follows, so the letter after the last one must not be one; "t" is not.
  auto unwritable =
      sf::Load({sf::Data(sf::Nodes({"Alpha", "Be\xEE\x80\x80ta"}))}, Text("Sales") + Diagram(300, 100));
  // The conversion itself succeeds, and the analysis then finds the character in the finished
  // model. The temporary result lives until the end of this statement, so the document is still
  // there while it is analysed.
  const auto found = pdf::AnalyzeTextEncoding(*ConvertToPdfWithEvidence(unwritable.get()).Document(), {});
  // This has to be an ASSERT, as the next checks read the first entry.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].CodePoint(), "U+E000");
  EXPECT_NE(found[0].Location().find(".PdfDrawingText["), std::string::npos) << found[0].Location();
  core::MemoryStream stream;
  // The save has to refuse the same document that converted without an error, so a caller who
  // skips the analysis still gets no file with a missing character.
  EXPECT_THROW(SaveAsPdf(unwritable.get(), &stream), core::Error);
}

}  // namespace
}  // namespace marlune::convert
