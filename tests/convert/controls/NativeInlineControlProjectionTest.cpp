// Date pickers and lists that stand in the text become form fields in the
// line: their text keeps its place and the widget draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/io/MemoryStream.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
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

Converted Convert(const std::string& paragraphs, const std::string& name) {
  auto document = word::fixture::LoadBody(paragraphs);
  core::MemoryStream stream;
  const WordPdfExportOptions options;
  const auto report = SaveAsPdf(document.get(), &stream, &options);
  Converted converted;
  for (const auto& diagnostic : report->Diagnostics()) converted.Codes.push_back(diagnostic.Code());
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.Bytes().data()),
             static_cast<std::streamsize>(stream.Bytes().size()));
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

}  // namespace
}  // namespace marlune::convert
