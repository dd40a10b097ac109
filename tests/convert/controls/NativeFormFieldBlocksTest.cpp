// Inline controls that the line of text cannot hold become field blocks
// below their paragraph, each with a field name of its own in the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/PdfFixture.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeFormFieldNames.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_form_field_blocks_test {
namespace {

using testing::CapturingFlow;
using testing::RenderBody;

// Renders paragraphs whose inline controls cannot stay in the line and checks the field blocks
// that follow, the warnings for lost controls, and the names the fields get. Most tests go through
// Load and a CapturingFlow, whose recorder keeps each block as one line of text; the last two save
// a real PDF and inspect it with external tools. Load puts the w14 prefix on the document element,
// right after the 11 characters of "<w:document", because the check box markup uses it.
std::unique_ptr<word::WordDocument> Load(const std::string& body) {
  std::string xml = word::fixture::Document(body);
  xml.insert(xml.find("<w:document") + 11,
             " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"");
  return word::fixture::LoadBytes(word::fixture::Docx(xml));
}

// The control declares no prefixes itself and relies on the document element for them. Without
// content it still writes an empty w:sdtContent.
std::string Control(const std::string& properties, const std::string& content = "") {
  return "<w:sdt><w:sdtPr>" + properties + "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Content holding a complex field keeps a control out of the line.
std::string FieldContent(const std::string& text) {
  // The text goes between the separate and end marks, which makes it the result of the field, with
  // DATE as its instruction.
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> DATE </w:instrText></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
         TextRun(text) + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

// Blocks made from this control show "2025-01-14", taken from the attribute, whatever the content
// says.
const std::string kDate = "<w:date w:fullDate=\"2025-01-14T00:00:00Z\"/>";
const std::string kCheckedBox = "<w14:checkbox><w14:checked w14:val=\"1\"/></w14:checkbox>";

// The leading words give the paragraph text of its own, so it produces a block even when the
// content is empty.
std::string Paragraph(const std::string& content, const std::string& properties = "") {
  return "<w:p><w:pPr>" + properties + "</w:pPr>" + TextRun("Tarih: ") + content + "</w:p>";
}

// Returns a copy of the recorded lines, since the flow and the document end with this function.
std::vector<std::string> Calls(const std::string& body) {
  auto document = Load(body);
  CapturingFlow flow;
  RenderBody(*document, flow);
  return flow.Recorder.Calls;
}

std::vector<std::string> FieldCalls(const std::string& body) {
  // Dropping just the lines that begin with "Paragraph" means a block of an unexpected kind still
  // reaches the comparison. Calling rfind with position 0 looks at the start of the line only.
  std::vector<std::string> fields;
  for (const std::string& call : Calls(body))
    if (call.rfind("Paragraph", 0) != 0) fields.push_back(call);
  return fields;
}

TEST(NativeFormFieldBlocks, ControlsOutsideTheLineBecomeBlocksBelowTheParagraph) {
  struct Case {
    std::string Name, Body;
    std::vector<std::string> Fields;
  };
  // The stored values E and H differ from the display texts, so a block that showed the stored
  // value would fail the comparison.
  const std::string listItems =
      "<w:listItem w:value=\"E\" w:displayText=\"Evet\"/><w:listItem w:value=\"H\" w:displayText=\"Hayır\"/>";
  // The number in a name is the position in its list, not a count per kind. Date pickers and lists
  // share one list, so the combo box after a drop-down list is "WordComboBox.2", while check boxes
  // count on their own from 1. The space before a block is 0 for the first of a list and 2 for the
  // next. In the mixed case the date picker comes out first although the check box precedes it in
  // the markup.
  const Case cases[] = {
      {"two date pickers, counted from 1, 2 pt apart",
       Paragraph(Control(kDate, FieldContent("14 Ocak 2025")) + Control(kDate, FieldContent("x"))),
       {"TextField WordDatePicker.1 150 x 20 \"2025-01-14\" size 10 before 0 after 4",
        "TextField WordDatePicker.2 150 x 20 \"2025-01-14\" size 10 before 2 after 4"}},
      {"a date picker and a check box each start their own list, the field first",
       Paragraph(Control(kCheckedBox) + Control(kDate, FieldContent("x"))),
       {"TextField WordDatePicker.1 150 x 20 \"2025-01-14\" size 10 before 0 after 4",
        "CheckBox WordCheckBox.1 on Yes 12 before 0 after 4"}},
      {"tag, then alias, then id name a field; an unchecked box",
       Paragraph(Control("<w:tag w:val=\"  \"/><w:alias w:val=\"Onay\"/>" +
                         std::string("<w14:checkbox><w14:checked w14:val=\"0\"/></w14:checkbox>")) +
                 Control("<w:id w:val=\"-5\"/><w14:checkbox/>")),
       {"CheckBox Onay off Yes 12 before 0 after 4", "CheckBox WordCheckBox.-5 off Yes 12 before 2 after 4"}},
      {"lists become combo boxes showing their value",
       Paragraph(Control("<w:dropDownList w:lastValue=\"H\">" + listItems + "</w:dropDownList>",
                         FieldContent("Hayır")) +
                 Control("<w:comboBox>" + listItems + "</w:comboBox>", FieldContent("Evet"))),
       {"ComboBox WordDropDownList.1 [Evet|Hayır] \"Hayır\" 150 x 20 size 10 before 0 after 4",
        "ComboBox WordComboBox.2 [Evet|Hayır] \"Evet\" 150 x 20 size 10 before 2 after 4"}},
      {"a list without options gives no block",
       Paragraph(Control("<w:dropDownList/>", FieldContent("x"))),
       {}},
      {"controls the line holds stay in it",
       Paragraph(Control(kCheckedBox, TextRun("☒")) + Control(kDate, TextRun("14 Ocak 2025"))),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FieldCalls(c.Body), c.Fields);
  }
  // The blocks follow the paragraph's own block.
  const std::vector<std::string> calls = Calls(Paragraph(Control(kDate, FieldContent("x"))) + Paragraph(""));
  // One block for the first paragraph, one for its field and one for the second paragraph. A wrong
  // count stops the test before the lines are indexed.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].rfind("Paragraph", 0), 0u);
  EXPECT_EQ(calls[1].rfind("TextField", 0), 0u);
}

// A body paragraph reports the controls it shows neither as text nor as a
// field.
TEST(NativeFormFieldBlocks, OnlyControlsThePdfLosesAreReported) {
  struct Case {
    std::string Name, Content;
    std::size_t Warnings;
  };
  // The list without options warns even though it has text, because it becomes neither a field nor
  // text. A check box without text does not warn, since it still gets a block, but a plain text
  // control without text has nothing to show.
  const Case cases[] = {
      {"a date picker below the paragraph", Control(kDate, FieldContent("x")), 0},
      {"a check box without text below the paragraph", Control(kCheckedBox), 0},
      {"a check box in the line", Control(kCheckedBox, TextRun("☒")), 0},
      {"a list without options", Control("<w:dropDownList/>", TextRun("x")), 1},
      {"a plain text control", Control("<w:tag w:val=\"Ad\"/>", TextRun("Ali")), 0},
      {"a plain text control without text", Control("<w:tag w:val=\"Ad\"/>"), 1},
      {"a gallery shown as its text",
       Control("<w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj>", TextRun("x")), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = Load(Paragraph(c.Content));
    CapturingFlow flow;
    // The options collect the warnings, and a new object for each case keeps the counts from
    // adding up across cases.
    WordPdfExportOptions options;
    RenderBody(*document, flow, &options);
    std::size_t warnings = 0;
    // Other warnings may be raised as well, so only this code is counted; the comparison adds 0 or
    // 1.
    for (const auto& warning : options.ExportWarnings)
      warnings += warning.Code() == "native-body-content-control-unsupported";
    EXPECT_EQ(warnings, c.Warnings);
  }
}

TEST(NativeFormFieldBlocks, RepeatedNamesTakeTheNextFreeNumber) {
  // One object remembers the names given out, so the order of the claims below decides the
  // results. "Onay.2" is taken first, so the second "Onay" skips 2 and becomes "Onay.3", and the
  // third becomes "Onay.4". A repeated "Onay.2" gets a suffix of its own, "Onay.2.2", and a name
  // not seen before comes back unchanged.
  NativeFormFieldNames names;
  EXPECT_EQ(names.Claim(u"Onay.2"), u"Onay.2");
  EXPECT_EQ(names.Claim(u"Onay"), u"Onay");
  EXPECT_EQ(names.Claim(u"Onay"), u"Onay.3");
  EXPECT_EQ(names.Claim(u"Onay"), u"Onay.4");
  EXPECT_EQ(names.Claim(u"Onay.2"), u"Onay.2.2");
  EXPECT_EQ(names.Claim(u"Red"), u"Red");
}

// Writes the bytes as a PDF hexadecimal string, so "Onay" becomes <4F6E6179>.
std::string Hex(const std::string& text) {
  std::string hex = "<";
  // Two digits and the terminating zero.
  char digits[3];
  // Taking the bytes as unsigned matters beyond ASCII: a negative char would be widened to
  // FFFFFF.. and cut to the digits "FF".
  for (const unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02X", c);
    hex += digits;
  }
  return hex + ">";
}

// A file that cannot be opened reads as an empty string, so the name counts below would come out
// as 0 and fail.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A merged template repeats a paragraph with its tagged check box; each copy
// is a field of its own name, also in a section of three narrow columns.
TEST(NativeFormFieldBlocks, RepeatedControlsConvertWithDistinctNames) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  // Each copy carries the same tag and id, so the names can differ only through the numbering of
  // repeats.
  const std::string box = Control("<w:tag w:val=\"Onay\"/><w:id w:val=\"7\"/>" + kCheckedBox);
  std::string body;
  for (int i = 0; i < 3; ++i) body += Paragraph(box);
  // The section properties in this last paragraph apply to the paragraphs before it. The text
  // width is 11906 - 2 x 1440 = 9026 twips; less two gaps of 720 and split in three, a column is
  // about 2529 twips, or 126 pt, narrower than the 150 pt of a date field.
  body += Paragraph(Control(kDate, FieldContent("x"))) +
          "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
          "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\"/><w:cols w:num=\"3\" w:space=\"720\"/>"
          "</w:sectPr></w:pPr></w:p>";
  // This picker stands in the next section and is again the first of its paragraph, so it too asks
  // for "WordDatePicker.1" and ends up as "WordDatePicker.1.2".
  body += Paragraph(Control(kDate, FieldContent("x")));
  auto document = Load(body);
  const std::string path = testing::SavePdfToTempFile(*document, "form-field-blocks.pdf");
  ASSERT_FALSE(path.empty());
  EXPECT_NE(testsupport::RunTool("qpdf --check '" + path + "'").Output.find("No syntax or stream encoding"),
            std::string::npos);
  EXPECT_NE(testsupport::RunTool("pdfinfo '" + path + "'").Output.find(" AcroForm\n"), std::string::npos);
  const std::string plain = path + ".qdf";
  // The QDF form without object streams leaves the field dictionaries as plain text, which the
  // search for /T entries below needs.
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
  const std::string file = ReadFile(plain);
  for (const std::string name : {"Onay", "Onay.2", "Onay.3", "WordDatePicker.1", "WordDatePicker.1.2"}) {
    SCOPED_TRACE(name);
    // A name may be written in hexadecimal or as a literal string, so both counts are added and
    // must come to one. The closing bracket in the pattern keeps "Onay" from matching inside
    // "Onay.2".
    EXPECT_EQ(testing::Occurrences(file, "/T " + Hex(name) + "\n") +
                  testing::Occurrences(file, "/T (" + name + ")\n"),
              1u);
  }
}

// Running headers keep their controls as text: the file has no form.
// A header makes no form field of a control: a date picker whose field
// result cannot stand in the line shows that result as text instead.
TEST(NativeFormFieldBlocks, AHeaderMakesNoField) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf and poppler are not installed";
  const std::string header = "<w:hdr xmlns:w=\"" + word::fixture::kW + "\">" +
                             Paragraph(Control(kDate, FieldContent("x"))) + "</w:hdr>";
  // The body is one empty paragraph, so a form in the file could come only from the header.
  auto document = word::fixture::LoadBody(
      "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
      {{"word/header1.xml", header, "header", "rIdH"}});
  const std::string path = testing::SavePdfToTempFile(*document, "form-field-header.pdf");
  ASSERT_FALSE(path.empty());
  const std::string info = testsupport::RunTool("pdfinfo '" + path + "'").Output;
  // Finding the "Form:" line first shows that pdfinfo did report on forms; otherwise a failed run
  // would satisfy the next check as well.
  EXPECT_NE(info.find("Form:"), std::string::npos);
  EXPECT_EQ(info.find(" AcroForm\n"), std::string::npos);
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  // The text is the field's result "x", not the date from w:fullDate that a field block would
  // show.
  EXPECT_NE(text.find("Tarih: x"), std::string::npos) << text;
}

}  // namespace
}  // namespace native_form_field_blocks_test
}  // namespace marlune::convert
