// The conversion report says where painted body text lost ink to the page.
// Text that fits says nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionReport.h"

namespace marlune::convert {
namespace {

// "code | location" of the conversion's paint findings.
std::vector<std::string> PaintFindings(const std::string& body) {
  // The PDF bytes go to a memory stream that is not looked at; what counts is the report SaveAsPdf
  // returns.
  auto document = testing::LoadLetter(body);
  core::MemoryStream stream;
  const auto report = SaveAsPdf(document.get(), &stream);
  std::vector<std::string> findings;
  for (const auto& diagnostic : report->Diagnostics()) {
    // Other diagnostics of the conversion are filtered out and cannot upset the counts. A finding
    // without a location ends after the bar.
    if (diagnostic.Code().find("-paint-") != std::string::npos)
      findings.push_back(diagnostic.Code() + " | " + diagnostic.Location().value_or(""));
  }
  return findings;
}

// Both arguments are pasted in unescaped, so they have to be well-formed markup.
std::string Paragraph(const std::string& properties, const std::string& text) {
  return "<w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text +
         "</w:t></w:r></w:p>";
}

const std::string kText =
    "Fatura tarihi itibarıyla ödenmemiş bakiyeler için gecikme faizi uygulanır; "
    "ayrıntılar sözleşmenin ekinde yer alır ve her dönem sonunda yeniden hesaplanır.";

TEST(ParagraphPaintDiagnostics, TextInsideItsFrameAndPageRecordsNothing) {
  EXPECT_TRUE(PaintFindings(Paragraph("", kText) + Paragraph("<w:jc w:val=\"both\"/>", kText + " " + kText) +
                            Paragraph("<w:jc w:val=\"right\"/>", "İŞÇİ ÖDEMESİ"))
                  .empty());
}

// An indent of -3000 is 150 pt to the left of the margin, enough to push line starts off the page.
// The first paragraph fits, so the one finding names index 1, counted from zero.
TEST(ParagraphPaintDiagnostics, TextPastThePageEdgeIsCutByThePageOnly) {
  const std::vector<std::string> findings =
      PaintFindings(Paragraph("", "Giriş") + Paragraph("<w:ind w:left=\"-3000\"/>", kText));
  ASSERT_EQ(findings.size(), 1u);
  // The location goes on with page details, which are cut off here. Were " on page" absent, find
  // would return npos and the whole text would be compared.
  EXPECT_EQ(findings[0].substr(0, findings[0].find(" on page")),
            "paragraph-page-bounds-paint-clipped | PdfParagraph[1]");
}

}  // namespace
}  // namespace marlune::convert
