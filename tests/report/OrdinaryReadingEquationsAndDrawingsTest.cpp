// Equation paragraphs, pictures and running stories of small documents as
// users have them: every piece of an equation paragraph shows once, in
// document order.
#include <string>
#include <vector>

#include "report/OrdinaryDocuments.h"

namespace marlune::report::testing {
namespace ordinary_reading_equations_and_drawings_test {
namespace {

const std::string kLetter =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

word::fixture::ExtraPart Footnotes(const std::string& notes) {
  return {"word/footnotes.xml",
          WordPart("footnotes",
                   "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
                   "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
                   "<w:continuationSeparator/></w:r></w:p></w:footnote>" +
                       notes),
          "footnotes", "rIdFootnotes"};
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A note reference inside a run of an equation paragraph shows its marker
// once, and the run's text around it once.
TEST(OrdinaryReadingEquationsAndDrawings, ANoteReferenceBesideAnEquationShowsItsRunOnce) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf missing";
  const std::string body =
      "<w:p><w:r><w:t xml:space=\"preserve\">Rate</w:t><w:footnoteReference w:id=\"1\"/>"
      "<w:t xml:space=\"preserve\"> applies: </w:t></w:r><m:oMath><m:r><m:t>r=0.05</m:t></m:r></m:oMath>"
      "</w:p>" +
      kLetter;
  const OrdinaryPdf pdf = ConvertOrdinaryBody(
      body, "equation-note",
      {Footnotes("<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t xml:space=\"preserve\">"
                 " Yearly.</w:t></w:r></w:p></w:footnote>")});
  ASSERT_EQ(pdf.Status, 0) << pdf.Error;
  EXPECT_NE(pdf.Text.find("Rate1 applies: r=0.05"), std::string::npos) << pdf.Text;
  EXPECT_EQ(Count(pdf.Text, "Rate"), 1u) << pdf.Text;
  EXPECT_EQ(Count(pdf.Text, "applies"), 1u) << pdf.Text;
  EXPECT_NE(pdf.Text.find("1 Yearly."), std::string::npos) << pdf.Text;
}

}  // namespace
}  // namespace ordinary_reading_equations_and_drawings_test
}  // namespace marlune::report::testing
