// Repeating sections of a body paragraph show their items as paragraphs
// below it.
#include <gtest/gtest.h>

#include <string>

#include "convert/CapturingFlow.h"
#include "convert/StyleSheetFixture.h"
#include "convert/WordPdfExportOptions.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_repeating_sections_test {
namespace {

using testing::CapturingFlow;
using testing::RenderBody;

// The text goes into the XML unescaped, so a character reference such as "&#9;" reaches the parser
// and becomes a real tab. xml:space="preserve" keeps an item made only of spaces from being
// trimmed.
std::string Item(const std::string& text) {
  return "<w:sdt><w:sdtPr><w15:repeatingSectionItem/></w:sdtPr><w:sdtContent><w:r><w:t "
         "xml:space=\"preserve\">" +
         text + "</w:t></w:r></w:sdtContent></w:sdt>";
}

std::unique_ptr<word::WordDocument> Load(const std::string& paragraphs) {
  std::string xml = word::fixture::Document(paragraphs);
  // "<w:document" is 11 characters long, so the declaration lands right after the element name.
  // Without it the w15 prefix used by the items would be unbound.
  xml.insert(xml.find("<w:document") + 11,
             " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"");
  return word::fixture::LoadBytes(word::fixture::Docx(xml));
}

// Reads the warnings that rendering left in the options, so it is meaningful only after RenderBody
// was given the same options object.
std::size_t ControlWarnings(const WordPdfExportOptions& options) {
  std::size_t count = 0;
  for (const auto& warning : options.ExportWarnings)
    count += warning.Code() == "native-body-content-control-unsupported";
  return count;
}

TEST(NativeRepeatingSections, ItemsBecomeParagraphsBelowTheirParagraph) {
  auto document = Load(
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>Görevler:</w:t></w:r>"
      "<w:sdt><w:sdtPr><w15:repeatingSection/></w:sdtPr><w:sdtContent>" +
      Item("Bir&#9;iki") + Item("  ") + Item("Üç&#10;dört") +
      "</w:sdtContent></w:sdt></w:p><w:p><w:r><w:t>Son</w:t></w:r></w:p>");
  CapturingFlow flow;
  WordPdfExportOptions options;
  RenderBody(*document, flow, &options);
  // The heading, two items and "Son" make four. The item of two spaces yields no paragraph.
  ASSERT_EQ(flow.Paragraphs.size(), 4u);
  EXPECT_EQ(flow.Text(0), u"Görevler:");
  // The tab here and the line feed in the next item each come out as a single space.
  EXPECT_EQ(flow.Text(1), u"Bir iki");
  EXPECT_EQ(flow.Text(2), u"Üç dört");
  // The item takes the centring of the paragraph that holds the section, as it has no paragraph
  // properties of its own.
  EXPECT_EQ(flow.Paragraphs[1].Paragraph->Align(), pdf::PdfAlign::Center);
  EXPECT_EQ(flow.Text(3), u"Son");
  EXPECT_EQ(ControlWarnings(options), 0u);
}

TEST(NativeRepeatingSections, ASectionWithoutTextIsStillReported) {
  auto document = Load(
      "<w:p><w:r><w:t>Liste</w:t></w:r><w:sdt><w:sdtPr><w15:repeatingSection/></w:sdtPr>"
      "<w:sdtContent>" +
      Item(" ") + "</w:sdtContent></w:sdt></w:p>");
  CapturingFlow flow;
  WordPdfExportOptions options;
  RenderBody(*document, flow, &options);
  // The only item is blank, so nothing is added below "Liste" and the section counts as
  // unsupported once.
  ASSERT_EQ(flow.Paragraphs.size(), 1u);
  EXPECT_EQ(ControlWarnings(options), 1u);
}

}  // namespace
}  // namespace native_repeating_sections_test
}  // namespace marlune::convert
