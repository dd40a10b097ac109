// Sections as templates have them: continuous sections after columns, page
// sizes at and past what a PDF page can be, and a field value too long for
// the lines of its section.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "report/OrdinaryDocuments.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace ordinary_sections_test {
namespace {

const std::string kA4 =
    "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1417\" w:left=\"1417\" w:header=\"708\" "
    "w:footer=\"708\" w:gutter=\"0\"/>";

std::string Paragraph(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

std::size_t PageCount(const OrdinaryPdf& pdf) {
  return static_cast<std::size_t>(std::ranges::count(pdf.Text, '\f'));
}

struct ContinuousCase {
  const char* Name;
  std::string FirstColumns;
  std::string SecondColumns;
};

// Metric templates write a column gap of 708 twips where others write 720;
// the gap of a single column draws nothing, so no gap parts the page.
TEST(OrdinarySections, AContinuousSectionAfterColumnsStaysOnThePage) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  const ContinuousCase cases[] = {
      {"metric_gaps", "<w:cols w:num=\"2\" w:space=\"708\"/>", "<w:cols w:space=\"708\"/>"},
      {"no_columns_after", "<w:cols w:num=\"2\" w:space=\"708\"/>", ""},
      {"single_columns_other_gaps", "<w:cols w:space=\"720\"/>", "<w:cols w:space=\"708\"/>"},
  };
  for (const ContinuousCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string body = Paragraph("FIRSTSECTION one") + Paragraph("FIRSTSECTION two") +
                             "<w:p><w:pPr><w:sectPr>" + kA4 + c.FirstColumns +
                             "</w:sectPr></w:pPr><w:r><w:t>FIRSTEND</w:t></w:r></w:p>" +
                             Paragraph("SECONDSECTION") + "<w:sectPr><w:type w:val=\"continuous\"/>" + kA4 +
                             c.SecondColumns + "</w:sectPr>";
    const OrdinaryPdf pdf = ConvertOrdinaryBody(body, std::string("continuous-") + c.Name);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    EXPECT_EQ(PageCount(pdf), 1u) << pdf.Text;
    for (const char* text : {"FIRSTSECTION one", "FIRSTSECTION two", "FIRSTEND", "SECONDSECTION"})
      EXPECT_NE(pdf.Text.find(text), std::string::npos) << text;
  }
}

std::string SizedBody(const std::string& width, const std::string& height) {
  return Paragraph("PAGETEXT") + "<w:sectPr><w:pgSz w:w=\"" + width + "\" w:h=\"" + height +
         "\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
         "w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

struct PageSize {
  const char* Name;
  const char* Width;
  const char* Height;
};

struct RefusedPageSize {
  const char* Name;
  const char* Width;
  const char* Height;
  const char* Side;  // the dimension the error names
};

TEST(OrdinarySections, APageLargerThanAPdfPageIsRefused) {
  const RefusedPageSize cases[] = {
      {"widest_twips", "4294967295", "15840", "width"},
      {"tallest_twips", "12240", "4294967295", "height"},
      {"a_twip_past_200_inches", "288001", "15840", "width"},
  };
  for (const RefusedPageSize& c : cases) {
    SCOPED_TRACE(c.Name);
    const OrdinaryPdf pdf = ConvertOrdinaryBody(SizedBody(c.Width, c.Height), std::string("size-") + c.Name);
    EXPECT_EQ(pdf.Status, -3);
    EXPECT_NE(pdf.Error.find(std::string("OverflowError: The page ") + c.Side +
                             " is out of range: a PDF page is at most 14,400 points (200 inches) a side."),
              std::string::npos)
        << pdf.Error;
  }
}

TEST(OrdinarySections, PagesUpTo200InchesConvert) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  const PageSize cases[] = {
      {"a4", "11906", "16838"},
      {"a3_landscape", "23811", "16838"},
      {"letter", "12240", "15840"},
      {"banner_200_inches", "288000", "15840"},
      {"roll_200_inches", "12240", "288000"},
  };
  for (const PageSize& c : cases) {
    SCOPED_TRACE(c.Name);
    const OrdinaryPdf pdf = ConvertOrdinaryBody(SizedBody(c.Width, c.Height), std::string("size-") + c.Name);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    EXPECT_EQ(PageCount(pdf), 1u);
    EXPECT_NE(pdf.Text.find("PAGETEXT"), std::string::npos);
  }
}

// Hundreds of thousands of words in a narrow section are more than its
// paragraph's 100,000 lines could hold: refused with the line limit.
TEST(OrdinarySections, AFieldValueTooLongForTheLinesOfItsSectionIsRefused) {
  const std::string body =
      Paragraph("[Adres]") +
      "<w:sectPr><w:pgSz w:w=\"2400\" w:h=\"15840\"/><w:pgMar w:top=\"720\" w:right=\"720\" "
      "w:bottom=\"720\" w:left=\"720\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
  std::string words;
  for (int i = 0; i < 700'000; ++i) words += "ab ";
  // As a host calls it, on its thread's stack.
  OrdinaryPdf pdf;
  testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes, [&] {
    pdf = ConvertOrdinaryPackage(word::fixture::Docx(WordPart("document", body)), "long-value",
                                 "{\"Adres\": \"" + words + "\"}");
  });
  EXPECT_EQ(pdf.Status, -3);
  EXPECT_NE(pdf.Error.find("PDF paragraph layout exceeds the 100,000-line limit."), std::string::npos)
      << pdf.Error;
}

}  // namespace
}  // namespace ordinary_sections_test
}  // namespace marlune::report::testing
