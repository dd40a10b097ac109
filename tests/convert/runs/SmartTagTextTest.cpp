// A smart tag only marks the runs it holds (a place, a date, a name): Word
// shows them as ordinary text, wherever the tag stands in the paragraph.
#include <gtest/gtest.h>

#include <string>

#include "../PdfFixture.h"

namespace marlune::convert {
namespace smart_tag_text_test {
namespace {

std::string SmartTag(const std::string& content) {
  return "<w:smartTag w:uri=\"urn:schemas-microsoft-com:office:smarttags\" w:element=\"place\">"
         "<w:smartTagPr><w:attr w:name=\"Il\" w:val=\"06\"/></w:smartTagPr>" +
         content + "</w:smartTag>";
}

std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

TEST(SmartTagText, TheRunsOfASmartTagAreDrawnWhereverItStands) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  const struct {
    const char* name;
    std::string content;  // of one paragraph
    std::string text;     // its line as pdftotext reads it
  } cases[] = {
      {"the paragraph's only content", SmartTag(TextRun("Ankara")), "Ankara"},
      {"between runs", TextRun("Önce ") + SmartTag(TextRun("İzmir")) + TextRun(" sonra"), "Önce İzmir sonra"},
      {"inside custom XML",
       "<w:customXml w:element=\"adres\">" + SmartTag(TextRun("Bursa")) + "</w:customXml>", "Bursa"},
      {"inside a hyperlink", "<w:hyperlink w:anchor=\"yer\">" + SmartTag(TextRun("Konya")) + "</w:hyperlink>",
       "Konya"},
      {"inside a plain-text content control",
       "<w:sdt><w:sdtPr><w:id w:val=\"7\"/><w:text/></w:sdtPr><w:sdtContent>" + SmartTag(TextRun("Sivas")) +
           "</w:sdtContent></w:sdt>",
       "Sivas"},
      {"in a smart tag, around custom XML",
       SmartTag(TextRun("Kuzey ") +
                SmartTag("<w:customXml w:element=\"il\">" + TextRun("Trabzon") + "</w:customXml>")),
       "Kuzey Trabzon"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = testing::LoadLetter("<w:p>" + c.content + "</w:p>");
    const std::string path =
        testing::SavePdfToTempFile(*document, "smart-tag-" + std::to_string(index++) + ".pdf");
    const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
    EXPECT_NE(text.find(c.text + "\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace smart_tag_text_test
}  // namespace marlune::convert
