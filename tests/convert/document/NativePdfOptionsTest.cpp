#include <gtest/gtest.h>

#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativePdfOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

std::unique_ptr<word::WordDocument> WithDefaultFont(const std::string& family) {
  return LoadBody(
      "<w:p/>",
      {{"word/styles.xml",
        "<w:styles xmlns:w=\"" + kW + "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + family +
            "\" w:hAnsi=\"" + family + "\"/></w:rPr></w:rPrDefault></w:docDefaults></w:styles>",
        "styles", "rIdSt"}});
}

TEST(NativePdfOptions, DocumentDefaultFamilyBecomesTheDefaultFont) {
  auto document = WithDefaultFont("Calibri");
  WordPdfExportOptions options;
  NativeFontMap fontMap(options.ConversionReport, document.get());
  const auto pdfOptions = CreateNativeOptions(*document, options, fontMap);
  EXPECT_EQ(fontMap.Options(), pdfOptions);
  EXPECT_TRUE(fontMap.DefaultFontRegistered);
  EXPECT_EQ(fontMap.TryGetSlot("Calibri"), pdfOptions->DefaultFont());
  const auto embedded = pdfOptions->GetEmbeddedFontFamilyName(pdfOptions->DefaultFont());
  if (!embedded) GTEST_SKIP() << "no installed metric twin of Calibri";
  EXPECT_EQ(*embedded, "Carlito");
  // The twin stands in for the family: one substitution warning names it.
  std::size_t calibriWarnings = 0;
  for (const auto& warning : *options.ConversionReport->Warnings()) {
    if (warning.Code() == "font-family-substitution" &&
        warning.Message().find("'Calibri'") != std::string::npos) {
      ++calibriWarnings;
    }
  }
  EXPECT_EQ(calibriWarnings, 1u);
  EXPECT_DOUBLE_EQ(*fontMap.TryResolveLineSpacingRatio("Calibri"), 1.220703125);
}

TEST(NativePdfOptions, CallerFamilyAndForbiddenInstalledFonts) {
  auto document = WithDefaultFont("Calibri");
  WordPdfExportOptions options;
  options.ResourcePolicy.AllowInstalledFonts = false;
  NativeFontMap fontMap(options.ConversionReport);
  const auto pdfOptions = CreateNativeOptions(*document, options, fontMap);
  EXPECT_FALSE(pdfOptions->GetEmbeddedFontFamilyName(pdfOptions->DefaultFont()).has_value());
  EXPECT_FALSE(pdfOptions->DefaultFontEmbeddingEnabled);
  // Helvetica stands in without an embedded font: the font map says so once.
  const auto warnings = options.ConversionReport->Warnings();
  ASSERT_EQ(warnings->size(), 1u);
  EXPECT_EQ((*warnings)[0].Location(), "word:font[Calibri]");
  EXPECT_NE((*warnings)[0].Message().find("mapped PDF family Helvetica"), std::string::npos)
      << (*warnings)[0].Message();

  WordPdfExportOptions courier;
  courier.DefaultFontFamily = "Courier New";
  courier.ResourcePolicy.AllowInstalledFonts = false;
  NativeFontMap courierMap;
  const auto courierOptions = CreateNativeOptions(*document, courier, courierMap);
  EXPECT_EQ(courierOptions->DefaultFont(), pdf::PdfStandardFont::Courier);
  EXPECT_EQ(courierMap.TryGetSlot("Courier New"), pdf::PdfStandardFont::Courier);
}

}  // namespace
}  // namespace marlune::convert
