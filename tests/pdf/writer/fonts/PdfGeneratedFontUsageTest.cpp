#include <gtest/gtest.h>

#include "core/Errors.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/PdfGeneratedComplianceEvidence.h"
#include "pdf/writer/fonts/PdfGeneratedFontUsage.h"

namespace {

using namespace marlune;
using core::fonts::PdfNamedFontFace;
using pdf::PdfStandardFont;

TEST(PdfGeneratedFontUsageTest, OneUsagePerFaceAndOptionsObject) {
  auto document = std::make_shared<pdf::PdfCreateOptions>();
  auto page = std::make_shared<pdf::PdfCreateOptions>();
  std::vector<pdf::PdfGeneratedFontComplianceEvidence> usages;
  for (int i = 0; i < 10; ++i)
    pdf::PdfWriter::AddGeneratedFontUsage(usages, PdfStandardFont::TimesBold, document);
  pdf::PdfWriter::AddGeneratedFontUsage(usages, PdfStandardFont::TimesBold, page);
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "Arial", true, false));
  // Same key and style under another display name is the same face.
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "arial", true, false));
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "Arial", true, true));
  ASSERT_EQ(usages.size(), 4u);
  EXPECT_EQ(usages[0].Options, document);
  EXPECT_EQ(usages[1].Options, page);
  EXPECT_FALSE(usages[2].Font);
  EXPECT_TRUE(usages[3].NamedFont->Italic());
}

TEST(PdfGeneratedFontUsageTest, EvidenceNamesTheFontsThePagesWillCarry) {
  auto document = std::make_shared<pdf::PdfCreateOptions>();
  document->SetDefaultFont(PdfStandardFont::TimesRoman);
  auto section = std::make_shared<pdf::PdfCreateOptions>();
  pdf::PdfWriter::LayoutResult layout;
  layout.ContentStore = std::make_shared<pdf::PdfPageContentStore>(1 << 20);
  const PdfNamedFontFace arial("ARIAL", "Arial", false, true);
  struct PageCase {
    const char* content;
    std::shared_ptr<pdf::PdfCreateOptions> options;
    std::vector<PdfStandardFont> used;
    bool named;
  };
  // F1 and F3 name the default family's regular and italic faces; a name
  // ending at another "/" is no use; a page with its own options records
  // its faces again for them.
  const PageCase pages[] = {
      {"BT /F1 12 Tf (a) Tj /F3 12 Tf (b) Tj ET", nullptr, {PdfStandardFont::CourierBold}, false},
      {"q /F2/X 0 g Q", nullptr, {}, true},
      {"BT /F1 12 Tf (c) Tj ET", nullptr, {PdfStandardFont::CourierBold}, true},
      {"BT /F1 12 Tf (d) Tj ET", section, {}, false},
  };
  for (const auto& [content, options, used, named] : pages) {
    pdf::PdfWriter::Page page;
    page.Options = options;
    page.Content = layout.ContentStore->Store(content);
    for (const auto face : used) page.UsedFonts.Add(face);
    if (named) page.UsedNamedFonts.push_back(arial);
    layout.Pages.push_back(std::move(page));
  }
  const auto evidence = pdf::PdfWriter::CollectGeneratedComplianceEvidence(layout, document);
  ASSERT_EQ(evidence.FontUsages.size(), 5u);
  const std::pair<std::optional<PdfStandardFont>, std::shared_ptr<pdf::PdfCreateOptions>> expected[] = {
      {PdfStandardFont::TimesRoman, document},
      {PdfStandardFont::TimesItalic, document},
      {PdfStandardFont::CourierBold, document},
      {std::nullopt, document},
      {PdfStandardFont::Helvetica, section}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(evidence.FontUsages[i].Font, expected[i].first) << i;
    EXPECT_EQ(evidence.FontUsages[i].Options, expected[i].second) << i;
  }
  EXPECT_EQ(evidence.FontUsages[3].NamedFont->FaceKey(), "ARIAL|01");
  EXPECT_EQ(evidence.StandardFonts,
            (std::vector<PdfStandardFont>{PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman,
                                          PdfStandardFont::TimesItalic, PdfStandardFont::CourierBold}));
  EXPECT_EQ(evidence.PageCount, 4);
  EXPECT_EQ(evidence.EffectiveFileVersion, pdf::PdfFileVersion::Pdf14);
  EXPECT_THROW(pdf::PdfWriter::CollectGeneratedComplianceEvidence(layout, nullptr), core::ArgumentNullError);
}

}  // namespace
