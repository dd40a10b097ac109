// Date pickers and lists that stand in the text become form fields in the
// line: their text keeps its place and the widget draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeInlineControlProjection.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/PdfParagraph.h"
#include "support/ExternalTool.h"
#include "support/PdfFontResources.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace native_inline_control_projection_test {
namespace {

std::string Control(const std::string& properties, const std::string& content) {
  return "<w:sdt><w:sdtPr>" + properties + "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

const std::string kDate = "<w:date w:fullDate=\"2025-01-14T00:00:00Z\"/>";

struct Converted {
  std::string File;  // uncompressed by qpdf
  std::string Info;
  std::string Text;
  std::vector<std::string> Codes;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Converted Convert(const std::string& paragraphs, const std::string& name,
                  const std::vector<word::fixture::ExtraPart>& extras = {}) {
  std::string xml = word::fixture::Document(paragraphs);
  xml.insert(xml.find("<w:document") + 11,
             " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"");
  auto document = word::fixture::LoadBytes(word::fixture::Docx(xml, extras));
  core::MemoryStream stream;
  const WordPdfExportOptions options;
  const auto report = SaveAsPdf(document.get(), &stream, &options);
  Converted converted;
  for (const auto& diagnostic : report->Diagnostics()) converted.Codes.push_back(diagnostic.Code());
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.Bytes().data()),
             static_cast<std::streamsize>(stream.Bytes().size()));
  testsupport::ExpectPdfFontsDeclared(path);
  EXPECT_NE(testsupport::RunTool("qpdf --check '" + path + "'").Output.find("No syntax or stream encoding"),
            std::string::npos);
  converted.Info = testsupport::RunTool("pdfinfo '" + path + "'").Output;
  converted.Text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + path + ".qdf'");
  converted.File = ReadFile(path + ".qdf");
  std::remove(path.c_str());
  std::remove((path + ".qdf").c_str());
  return converted;
}

std::string Hex(const std::string& text) {
  std::string hex = "<";
  char digits[3];
  for (const unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02X", c);
    hex += digits;
  }
  return hex + ">";
}

// The entry with a text string, as qpdf writes it: literal or hexadecimal.
bool HasText(const std::string& text, const std::string& key, const std::string& value) {
  return text.find(key + " (" + value + ")") != std::string::npos ||
         text.find(key + " " + Hex(value)) != std::string::npos;
}

// The dictionary (qdf layout) named by the field name.
std::string FieldNamed(const std::string& file, const std::string& name) {
  std::size_t at = file.find("/T (" + name + ")");
  if (at == std::string::npos) at = file.find("/T " + Hex(name));
  if (at == std::string::npos) return {};
  const std::size_t start = file.rfind(" obj\n", at);
  return file.substr(start, file.find("endobj", at) - start);
}

TEST(NativeInlineControlProjection, ADatePickerInTheTextIsAFieldWhoseWidgetDrawsItsText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const Converted pdf = Convert("<w:p>" + TextRun("Tarih: ") + Control(kDate, TextRun("14 Ocak 2025")) +
                                    TextRun(" tarihinde") + "</w:p>",
                                "inline-date.pdf");
  EXPECT_NE(pdf.Info.find(" AcroForm\n"), std::string::npos);
  const std::string parent = FieldNamed(pdf.File, "WordDatePicker.1");
  EXPECT_NE(parent.find("/FT /Tx"), std::string::npos) << parent;
  EXPECT_TRUE(HasText(parent, "/V", "2025-01-14")) << parent;
  EXPECT_NE(parent.find("/Kids"), std::string::npos) << parent;
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Widget"), 1u);
  EXPECT_NE(pdf.Text.find("Tarih:"), std::string::npos);
  EXPECT_NE(pdf.Text.find("tarihinde"), std::string::npos);
  EXPECT_EQ(std::count(pdf.Codes.begin(), pdf.Codes.end(), "native-body-content-control-unsupported"), 0);
}

TEST(NativeInlineControlProjection, ListsCarryTheirOptionsAndChosenValue) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string dropDown = Control(
      "<w:dropDownList><w:listItem w:value=\"A\" w:displayText=\"Alpha\"/><w:listItem w:value=\"B\"/>"
      "</w:dropDownList>",
      TextRun("Beta"));
  const std::string combo =
      Control("<w:comboBox w:lastValue=\"b\"><w:listItem w:value=\"b\" w:displayText=\"Bee\"/></w:comboBox>",
              TextRun("Bee"));
  const Converted pdf = Convert("<w:p>" + TextRun("Liste: ") + dropDown + TextRun(" ve ") + dropDown +
                                    "</w:p><w:p>" + TextRun("Kutu: ") + combo + "</w:p>",
                                "inline-lists.pdf");
  // Two unnamed lists of one paragraph are counted from 1.
  for (const std::string name : {"WordDropDownList.1", "WordDropDownList.2"}) {
    SCOPED_TRACE(name);
    const std::string field = FieldNamed(pdf.File, name);
    EXPECT_NE(field.find("/FT /Ch"), std::string::npos) << field;
    EXPECT_NE(field.find("/Ff 131072"), std::string::npos) << field;
    EXPECT_TRUE(HasText(field, "/V", "Alpha")) << field;
    EXPECT_NE(field.find("/Opt [\n    (Alpha)\n    (B)\n  ]"), std::string::npos) << field;
  }
  const std::string box = FieldNamed(pdf.File, "WordComboBox.1");
  EXPECT_TRUE(HasText(box, "/V", "Bee")) << box;
}

// Highlighted control text stays text: a field would draw above it and hide
// its background.
TEST(NativeInlineControlProjection, AHighlightedDatePickerStaysTextWithOneWarning) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string highlight = "<w:highlight w:val=\"yellow\"/>";
  const Converted pdf =
      Convert("<w:p>" + TextRun("Tarih: ") +
                  Control(kDate, TextRun("14 Ocak ", highlight) + TextRun("2025", highlight)) + "</w:p>",
              "inline-highlight.pdf");
  EXPECT_EQ(pdf.Info.find(" AcroForm\n"), std::string::npos);
  EXPECT_NE(pdf.Text.find("14 Ocak 2025"), std::string::npos);
  EXPECT_EQ(std::count(pdf.Codes.begin(), pdf.Codes.end(), "native-inline-control-background-static"), 1);
}

std::string CheckBox(const std::string& properties, bool checked) {
  return "<w14:checkbox><w14:checked w14:val=\"" + std::string(checked ? "1" : "0") +
         "\"/><w14:checkedState w14:val=\"2612\" w14:font=\"MS Gothic\"/>"
         "<w14:uncheckedState w14:val=\"2610\" w14:font=\"MS Gothic\"/></w14:checkbox>" +
         properties;
}

// The authored glyph, in a font that is not installed, is drawn by an
// installed one; both states get glyph appearances.
TEST(NativeInlineControlProjection, ACheckBoxIsOneWidgetDrawingItsGlyphs) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string gothic =
      "<w:rFonts w:ascii=\"MS Gothic\" w:hAnsi=\"MS Gothic\" w:eastAsia=\"MS Gothic\"/>";
  const Converted pdf =
      Convert("<w:p>" + TextRun("Onay ") +
                  Control(CheckBox("<w:alias w:val=\"Name\"/><w:tag w:val=\"  \"/>", true),
                          TextRun("☒", gothic) + TextRun("", gothic)) +
                  Control(CheckBox("<w:id w:val=\"-5\"/>", false), TextRun("☐", gothic)) + TextRun(" ve ") +
                  Control(CheckBox("", false), TextRun("☐", gothic)) + "</w:p>",
              "inline-check-boxes.pdf");
  EXPECT_EQ(testing::Occurrences(pdf.File, "/FT /Btn"), 3u);
  EXPECT_EQ(std::count(pdf.Codes.begin(), pdf.Codes.end(), "native-check-box-glyph-appearance-unavailable"),
            0);
  EXPECT_EQ(std::count(pdf.Codes.begin(), pdf.Codes.end(), "native-body-content-control-unsupported"), 0);
  const std::string on = FieldNamed(pdf.File, "Name");
  EXPECT_NE(on.find("/V /Yes"), std::string::npos) << on;
  EXPECT_NE(on.find("/AS /Yes"), std::string::npos) << on;
  EXPECT_NE(on.find("/BC [\n      0\n      0\n      0\n    ]"), std::string::npos) << on;
  EXPECT_EQ(on.find("/BG"), std::string::npos) << on;
  EXPECT_EQ(on.find("/BS"), std::string::npos) << on;
  // Every appearance draws a glyph in a font; none strokes the drawn box.
  EXPECT_GE(testing::Occurrences(pdf.File, "/Subtype /Form"), 2u);
  EXPECT_GT(testing::Occurrences(pdf.File, "/Resources <<\n    /Font"),
            testing::Occurrences(pdf.File, "/Subtype /Form"))
      << "the AcroForm's resources and one per appearance";
  EXPECT_EQ(testing::Occurrences(pdf.File, " RG\n"), 0u);
  const std::string off = FieldNamed(pdf.File, "WordCheckBox.-5");
  EXPECT_NE(off.find("/V /Off"), std::string::npos) << off;
  EXPECT_NE(off.find("/AS /Off"), std::string::npos) << off;
  // The third field of the paragraph, without tag, alias or id.
  EXPECT_NE(FieldNamed(pdf.File, "WordCheckBox.3").find("/FT /Btn"), std::string::npos);
}

// In a cell the check box is a widget of the cell's line.
TEST(NativeInlineControlProjection, ACellCheckBoxIsAWidgetOfItsLine) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string box = Control(CheckBox("<w:id w:val=\"9\"/>", true), TextRun("☒"));
  const Converted pdf =
      Convert("<w:tbl><w:tr><w:tc><w:p>" + TextRun("Onay ") + box + "</w:p></w:tc></w:tr></w:tbl><w:p/>",
              "cell-box.pdf");
  EXPECT_NE(FieldNamed(pdf.File, "WordTableCheckBox.9").find("/FT /Btn"), std::string::npos);
}

// The numbers of the dictionary's /Rect, as qpdf lays them out.
std::vector<double> RectOf(const std::string& dictionary) {
  std::vector<double> rect;
  const std::size_t at = dictionary.find("/Rect [");
  if (at == std::string::npos) return rect;
  std::istringstream in(dictionary.substr(at + 7, dictionary.find(']', at) - at - 7));
  for (double value = 0; in >> value;) rect.push_back(value);
  return rect;
}

// A check box is measured in the font that draws its glyph: lines with one
// step as lines with the glyph as text do (Times New Roman's stand-in has no
// U+2612, a fallback font draws it), in single and in multiple spacing.
TEST(NativeInlineControlProjection, ACheckBoxLineStepsAsTheLineWithItsGlyphAsText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string times =
      "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"22\"/>";
  const std::string asText = TextRun("☒", times);
  const std::string asControl = Control(
      "<w14:checkbox><w14:checked w14:val=\"1\"/><w14:checkedState w14:val=\"2612\" "
      "w14:font=\"Times New Roman\"/><w14:uncheckedState w14:val=\"2610\" w14:font=\"Times New "
      "Roman\"/></w14:checkbox>",
      asText);
  // The baselines of the paragraphs' last words.
  const auto baselines = [&](const std::string& box, const std::string& spacing, const std::string& name) {
    std::string body;
    for (int i = 0; i < 6; ++i)
      body += "<w:p><w:pPr>" + spacing + "</w:pPr>" + TextRun("Alpha ", times) + box +
              TextRun(" Omega", times) + "</w:p>";
    std::string xml = word::fixture::Document(body);
    xml.insert(xml.find("<w:document") + 11,
               " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"");
    auto document = word::fixture::LoadBytes(word::fixture::Docx(xml));
    std::vector<double> ys;
    for (const testing::WordBox& word : testing::WordBoxes(testing::SavePdfToTempFile(*document, name)))
      if (word.Text == "Omega") ys.push_back(word.Y1);
    return ys;
  };
  for (const char* spacing : {"", "<w:spacing w:line=\"276\" w:lineRule=\"auto\"/>"}) {
    SCOPED_TRACE(spacing);
    const std::vector<double> text = baselines(asText, spacing, "glyph-as-text.pdf");
    const std::vector<double> control = baselines(asControl, spacing, "glyph-as-check-box.pdf");
    ASSERT_EQ(text.size(), 6u);
    ASSERT_EQ(control.size(), 6u);
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_NEAR(control[i], text[i], 0.002) << i;
  }
}

// The distinct contents of the file's form XObjects (qdf layout).
std::set<std::string> FormContents(const std::string& file) {
  std::set<std::string> contents;
  for (std::size_t at = file.find("/Subtype /Form"); at != std::string::npos;
       at = file.find("/Subtype /Form", at + 1)) {
    const std::size_t start = file.find("stream\n", at) + 7;
    contents.insert(file.substr(start, file.find("endstream", start) - start));
  }
  return contents;
}

// A control in a turned cell is a widget turned with the cell's text, as in
// an unturned cell: a check box draws each state alike in every cell, a
// list stays a list. The first cell is unturned, the second reads upwards,
// the third downwards.
TEST(NativeInlineControlProjection, AControlInATurnedCellIsAWidgetTurnedWithIt) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string gothic =
      "<w:rFonts w:ascii=\"MS Gothic\" w:hAnsi=\"MS Gothic\" w:eastAsia=\"MS Gothic\"/>";
  struct Case {
    const char* Name;
    std::string Control;
    const char* Kind;
  } cases[] = {
      {"check box", Control(CheckBox("", true), TextRun("☒", gothic)), "/FT /Btn"},
      {"drop-down",
       Control("<w:dropDownList><w:listItem w:displayText=\"One\" w:value=\"1\"/>"
               "<w:listItem w:displayText=\"Two\" w:value=\"2\"/></w:dropDownList>",
               TextRun("One")),
       "/FT /Ch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string row;
    for (const char* direction : {"", "btLr", "tbRl"}) {
      const std::string turn =
          *direction ? std::string("<w:textDirection w:val=\"") + direction + "\"/>" : std::string();
      row += "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/>" + turn + "</w:tcPr><w:p>" +
             TextRun("Box ") + c.Control + TextRun(" done") + "</w:p></w:tc>";
    }
    const Converted pdf = Convert(
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>"
        "</w:tblGrid><w:tr><w:trPr><w:trHeight w:val=\"2000\" w:hRule=\"exact\"/></w:trPr>" +
            row + "</w:tr></w:tbl><w:p/>",
        "turned-cell-controls.pdf");
    EXPECT_EQ(testing::Occurrences(pdf.File, c.Kind), 3u);
    EXPECT_EQ(testing::Occurrences(pdf.File, "/R 90\n"), 1u);
    EXPECT_EQ(testing::Occurrences(pdf.File, "/R 270\n"), 1u);
    EXPECT_EQ(testing::Occurrences(pdf.Text, "Box"), 3u) << pdf.Text;
    EXPECT_EQ(testing::Occurrences(pdf.Text, "done"), 3u) << pdf.Text;
    if (std::string(c.Kind) != "/FT /Btn") continue;
    EXPECT_EQ(FormContents(pdf.File).size(), 2u) << "one content per state";
    std::vector<std::vector<double>> rects;
    for (std::size_t at = pdf.File.find(c.Kind); at != std::string::npos;
         at = pdf.File.find(c.Kind, at + 1)) {
      const std::size_t start = pdf.File.rfind(" obj\n", at);
      rects.push_back(RectOf(pdf.File.substr(start, pdf.File.find("endobj", at) - start)));
    }
    ASSERT_EQ(rects.size(), 3u);
    const double width = rects[0][2] - rects[0][0];
    const double height = rects[0][3] - rects[0][1];
    for (std::size_t i = 1; i < rects.size(); ++i) {
      EXPECT_NEAR(rects[i][2] - rects[i][0], height, 0.01);
      EXPECT_NEAR(rects[i][3] - rects[i][1], width, 0.01);
    }
  }
}

// Controls a cell's line cannot hold stand below the text: a check box
// without text 2 pt after the cell's one line, a date picker whose content
// holds a field (and one wrapping the whole cell) as text fields no wider
// than a fixed cell.
TEST(NativeInlineControlProjection, CellControlsTheLineCannotHoldStandBelowTheText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string box = Control(CheckBox("<w:id w:val=\"7\"/>", true), "");
  const std::string fieldDate =
      Control(kDate,
              "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> DATE </w:instrText></w:r>"
              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                  TextRun("14.01.2025") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
  // Without text: no line holds it.
  const std::string list = Control(
      "<w:dropDownList><w:listItem w:value=\"Evet\"/><w:listItem w:value=\"Hayır\"/></w:dropDownList>", "");
  const std::string wrapped =
      "<w:sdt><w:sdtPr><w:id w:val=\"12\"/><w:date w:fullDate=\"2025-02-01T00:00:00Z\"/>"
      "</w:sdtPr><w:sdtContent><w:tc><w:p>" +
      TextRun("Şubat") + "</w:p></w:tc></w:sdtContent></w:sdt>";
  const std::string grid =
      "<w:tblPr><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol "
      "w:w=\"2000\"/>"
      "<w:gridCol w:w=\"2000\"/></w:tblGrid>";
  const Converted pdf =
      Convert("<w:tbl>" + grid + "<w:tr><w:tc><w:p>" + TextRun("Onay") + box + "</w:p></w:tc><w:tc><w:p>" +
                  TextRun("Tarih ") + fieldDate + list + "</w:p></w:tc>" + wrapped + "</w:tr></w:tbl><w:p/>",
              "cell-objects.pdf");
  EXPECT_NE(pdf.Info.find(" AcroForm\n"), std::string::npos);
  const std::vector<double> check = RectOf(FieldNamed(pdf.File, "WordTableCheckBox.7"));
  ASSERT_EQ(check.size(), 4u) << pdf.File;
  EXPECT_NEAR(check[2] - check[0], 12, 0.01);
  // After "Onay" (about 20 pt of 11-pt text from the cell's left edge), not below it.
  EXPECT_GT(check[0], 72 + 15);
  EXPECT_LT(check[0], 72 + 40);
  const std::string date = FieldNamed(pdf.File, "WordTableDatePicker.1");
  EXPECT_NE(date.find("/FT /Tx"), std::string::npos) << date;
  EXPECT_TRUE(HasText(date, "/V", "2025-01-14")) << date;
  const std::vector<double> field = RectOf(date);
  ASSERT_EQ(field.size(), 4u);
  EXPECT_NEAR(field[3] - field[1], 20, 0.01);
  // A fixed 100-point column leaves less than that inside its paddings.
  EXPECT_LT(field[2] - field[0], 100);
  EXPECT_GT(field[2] - field[0], 80);
  EXPECT_LT(field[3], check[1]) << "stacked below the cell's line";
  // Numbered by the cell's fields: the list is the second, and a combo box.
  const std::string choice = FieldNamed(pdf.File, "WordTableDropDownList.2");
  EXPECT_NE(choice.find("/Ff 131072"), std::string::npos) << choice;
  EXPECT_LT(RectOf(choice)[3], field[1]);
  // The control wrapping its cell is shown once, as the field at the top
  // of the cell in the text's place.
  const std::string cellDate = FieldNamed(pdf.File, "WordTableDatePicker.12");
  EXPECT_TRUE(HasText(cellDate, "/V", "2025-02-01")) << cellDate;
  EXPECT_EQ(pdf.Text.find("Şubat"), std::string::npos) << pdf.Text;
  EXPECT_GT(RectOf(cellDate)[3], check[1]) << "not below a line of text";
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Widget"), 4u);
  EXPECT_NE(pdf.Text.find("Onay"), std::string::npos);
}

// Which controls the line holds: a check box of two runs is one widget; a
// control holding a complex field, one beside an equation, and any control
// of a header stay out of the line (the body ones become 150-point fields
// below the paragraph, the header one stays text).
TEST(NativeInlineControlProjection, OnlyControlsTheLineCanHoldBecomeItsFields) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string fieldDate =
      Control(kDate,
              "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> DATE </w:instrText></w:r>"
              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                  TextRun("14.01.2025") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
  const std::string equation =
      "<m:oMath "
      "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t>x</m:t></m:r>"
      "</m:oMath>";
  const std::string header =
      word::fixture::Story("hdr", "<w:p>" + Control(kDate, TextRun("14.01.2025")) + "</w:p>");
  struct Case {
    const char* name;
    std::string body;
    std::vector<word::fixture::ExtraPart> extras;
    std::size_t widgets;
    bool blockField;
  };
  const std::vector<Case> cases = {
      {"two-runs",
       "<w:p>" + Control(CheckBox("", true), TextRun("☒") + TextRun("", "<w:b/>")) + "</w:p>",
       {},
       1,
       false},
      {"complex-field", "<w:p>" + TextRun("Tarih ") + fieldDate + "</w:p>", {}, 1, true},
      {"equation", "<w:p>" + equation + Control(kDate, TextRun("14.01.2025")) + "</w:p>", {}, 1, true},
      {"header",
       "<w:p>" + TextRun("Gövde") +
           "</w:p><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
       {{"word/header1.xml", header, "header", "rIdH"}},
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Converted pdf = Convert(c.body, std::string("exclusions-") + c.name + ".pdf", c.extras);
    EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Widget"), c.widgets);
    EXPECT_EQ(pdf.Info.find(" AcroForm\n") != std::string::npos, c.widgets > 0);
    if (c.blockField) {
      const std::vector<double> rect = RectOf(FieldNamed(pdf.File, "WordDatePicker.1"));
      ASSERT_EQ(rect.size(), 4u);
      EXPECT_NEAR(rect[2] - rect[0], 150, 0.01);
      EXPECT_NEAR(rect[3] - rect[1], 20, 0.01);
    }
    if (c.widgets == 0) {
      EXPECT_NE(pdf.Text.find("14.01.2025"), std::string::npos);
    }
  }
}

// A state glyph no installed font has: that state falls back to the drawn
// check box and is reported, the checked state keeps the control's own text,
// and the document converts.
TEST(NativeInlineControlProjection, StateGlyphsNoFontHasFallBackToTheDrawnBox) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string box =
      "<w14:checkbox><w14:checked w14:val=\"1\"/><w14:checkedState w14:val=\"E000\" "
      "w14:font=\"Bilinmeyen\"/><w14:uncheckedState w14:val=\"E001\" w14:font=\"Bilinmeyen\"/></w14:checkbox>";
  const Converted pdf =
      Convert("<w:p>" + TextRun("Onay ") + Control(box, TextRun("x")) + "</w:p>", "inline-unwritable-states.pdf");
  EXPECT_EQ(testing::Occurrences(pdf.File, "/FT /Btn"), 1u);
  EXPECT_EQ(std::count(pdf.Codes.begin(), pdf.Codes.end(), "native-check-box-glyph-appearance-unavailable"),
            1);
}

// Without resolved options no glyph can be measured: both states fall back
// to the drawn check box, each reported, and the widget is one font size
// square on the baseline.
TEST(NativeInlineControlProjection, AnUnmeasuredCheckBoxFallsBackToTheDrawnBox) {
  std::string xml = word::fixture::Document("<w:p>" + Control(CheckBox("", true), TextRun("☒")) + "</w:p>");
  xml.insert(xml.find("<w:document") + 11,
             " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"");
  auto document = word::fixture::LoadBytes(word::fixture::Docx(xml));
  const word::WordParagraph paragraph = document->Sections().front()->Paragraphs().front();
  auto report = std::make_shared<pdf::PdfConversionReport>();
  const NativeFontMap fontMap(report);
  NativeDocumentDefaults defaults;
  pdf::PdfDocument pdfDocument(std::make_shared<pdf::PdfCreateOptions>());
  pdf::PdfParagraph target(pdf::PdfAlign::Left, &pdfDocument, std::nullopt);
  NativeInlineControlProjection projection(paragraph, false);
  int tabs = 0;
  for (const word::WordParagraph& run : GetNativeRuns(paragraph, true))
    EXPECT_TRUE(projection.TryAddRuns(target, run, paragraph, {}, tabs, defaults, &fontMap, nullptr));
  ASSERT_EQ(target.Runs()->size(), 1u);
  const auto* widget =
      dynamic_cast<const pdf::PdfInlineFormWidget*>(target.Runs()->front()->InlineElement().get());
  ASSERT_NE(widget, nullptr);
  EXPECT_DOUBLE_EQ(widget->Width().ToPoints(), widget->Height().ToPoints());
  EXPECT_NEAR(widget->Height().ToPoints(), widget->Field()->Field()->Height(), 1e-4) << "the font size";
  EXPECT_EQ(widget->BaselineOffset().ToPoints(), 0);
  EXPECT_EQ(widget->Field()->CheckedStateRun(), nullptr);
  EXPECT_EQ(widget->Field()->UncheckedStateRun(), nullptr);
  std::size_t fallbacks = 0;
  for (const auto& warning : *report->Warnings())
    fallbacks += warning.Code() == "native-check-box-glyph-appearance-unavailable";
  EXPECT_EQ(fallbacks, 2u);
}

}  // namespace
}  // namespace native_inline_control_projection_test
}  // namespace marlune::convert
