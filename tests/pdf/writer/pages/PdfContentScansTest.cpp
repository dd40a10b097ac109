#include <gtest/gtest.h>

#include "core/Errors.h"
#include "pdf/writer/pages/PdfContentScans.h"

namespace marlune::pdf::PdfWriter {
namespace {

TEST(PdfContentScans, ResourceUseEndsAtWhiteSpaceOrTheEnd) {
  struct Case {
    const char* content;
    const char* name;
    bool used;
  };
  const Case cases[] = {
      {"BT /F1 12 Tf ET", "/F1", true}, {"q /Im3 Do Q", "/Im3", true},
      {"/GS1", "/GS1", true},           {"/F1/X 0 g", "/F1", false},
      {"/F12 10 Tf", "/F1", false},     {"/F1\xA0", "/F1", true},
      {"anything", "", true},           {"", "/F1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsesPdfResource(c.content, c.name), c.used) << c.content;
}

TEST(PdfContentScans, AsciiTestsChooseTheBytePath) {
  EXPECT_TRUE(IsAsciiPrefix(u""));
  EXPECT_TRUE(IsAsciiPrefix(u"q 1 g 0 0 10 10 re f Q\n"));
  EXPECT_FALSE(IsAsciiPrefix(u"q 1 g Q"));
  EXPECT_FALSE(IsAsciiPrefix(u"(\u00E7) Tj\n"));
  EXPECT_TRUE(IsAsciiContent("BT (a) Tj ET\n"));
  EXPECT_FALSE(IsAsciiContent("BT (\xE7) Tj ET\n"));
}

TEST(PdfContentScans, MarkedContentIdsAreSortedAndDistinct) {
  EXPECT_EQ(ExtractMarkedContentIds("/P <</MCID 7>> BDC EMC /Figure <</MCID\n2>> BDC /MCID 7 /MCID /X"),
            (std::vector<std::int32_t>{2, 7}));
  EXPECT_TRUE(ExtractMarkedContentIds("no ids").empty());
  EXPECT_THROW(ExtractMarkedContentIds("/MCID 99999999999"), core::OverflowError);
}

TEST(PdfContentScans, ArtifactsAreMarkedOnlyInTaggedOutput) {
  EXPECT_EQ(WrapArtifactContent("BT ET\n", false, "/Type /Pagination"), "BT ET\n");
  EXPECT_EQ(WrapArtifactContent("", true, "/Type /Pagination"), "");
  EXPECT_EQ(WrapArtifactContent("BT ET\n", true, "/Type /Pagination /Subtype /Footer"),
            "/Artifact << /Type /Pagination /Subtype /Footer >> BDC\nBT ET\nEMC\n");
}

}  // namespace
}  // namespace marlune::pdf::PdfWriter
