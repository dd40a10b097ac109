/*
 * Checks that font usages are collected without duplicates, where a usage is identified by its
 * face together with the options object it was used under.
 */
#include <gtest/gtest.h>

#include "pdf/model/PdfCreateOptions.h"
#include "pdf/writer/PdfGeneratedFontUsage.h"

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
  // The options count by object identity: page is built just like document, yet it gets its own
  // entry.
  pdf::PdfWriter::AddGeneratedFontUsage(usages, PdfStandardFont::TimesBold, page);
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "Arial", true, false));
  // Same key and style under another display name is the same face.
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "arial", true, false));
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "Arial", true, true));
  // Four remain from fourteen calls: Times bold under each options object, then the named face
  // upright and italic.
  ASSERT_EQ(usages.size(), 4u);
  EXPECT_EQ(usages[0].Options, document);
  EXPECT_EQ(usages[1].Options, page);
  EXPECT_FALSE(usages[2].Font);
  EXPECT_TRUE(usages[3].NamedFont->Italic());
}

}  // namespace
