/*
 * Checks the text scans the writer runs over finished page content: which resource names it uses,
 * whether it is plain ASCII, which marked content ids it holds, and how artifacts are wrapped.
 * They work on raw bytes or characters, so the cases concentrate on where a token ends.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "pdf/writer/pages/PdfContentScans.h"
#include "pdf/writer/pages/PdfResourceNames.h"

namespace marlune::pdf::PdfWriter {
namespace {

TEST(PdfContentScans, ResourceUseEndsAtWhiteSpaceOrTheEnd) {
  struct Case {
    const char* content;
    const char* name;
    bool used;
  };
  // A name counts only when white space or the end follows, and the byte A0 passes as white space.
  // An empty name is found in any content.
  const Case cases[] = {
      {"BT /F1 12 Tf ET", "/F1", true}, {"q /Im3 Do Q", "/Im3", true},
      {"/GS1", "/GS1", true},           {"/F1/X 0 g", "/F1", false},
      {"/F12 10 Tf", "/F1", false},     {"/F1\xA0", "/F1", true},
      {"anything", "", true},           {"", "/F1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsesPdfResource(c.content, c.name), c.used) << c.content;
}

// Two names written without a space between them do not count; the same
// names apart do. Both filters keep list order and drop one leading "/".
TEST(PdfContentScans, ResourceListsKeepTheNamesTheContentUses) {
  // F1 runs straight into the next slash and is dropped, while F2 is followed by a space.
  EXPECT_EQ(CollectPdfResourceNames("/F1/F2 12 Tf"), (std::set<std::string, std::less<>>{"F2"}));
  EXPECT_EQ(CollectPdfResourceNames("/F1 /F2 12 Tf /Im1\x85"),
            (std::set<std::string, std::less<>>{"F1", "F2", "Im1"}));
  const auto names = [](const PdfResourceList& list) {
    std::vector<std::string> names;
    for (const PdfResourceEntry& entry : list)
      names.push_back(entry.Name + " " + std::to_string(entry.ObjectNumber));
    return names;
  };
  const PdfResourceList list = {{"/F2", 3}, {"F1", 2}, {"F5", 9}};
  // The slash is ignored for matching only: "/F2" comes back spelled as it was listed. F5 does not
  // occur in the content and goes.
  const std::vector<std::string> used = {"/F2 3", "F1 2"};
  const std::string content = "BT /F1 10 Tf (a) Tj /F2 10 Tf (b) Tj ET";
  EXPECT_EQ(names(FilterPdfResources(content, list)), used);
  EXPECT_EQ(names(FilterPdfResources(CollectPdfResourceNames(content), list)), used);
  EXPECT_TRUE(FilterPdfResources(std::string_view(), list).empty());
  EXPECT_TRUE(FilterPdfResources(content, PdfResourceList()).empty());
}

TEST(PdfContentScans, AsciiTestsChooseTheBytePath) {
  EXPECT_TRUE(IsAsciiPrefix(u""));
  EXPECT_TRUE(IsAsciiPrefix(u"q 1 g 0 0 10 10 re f Q\n"));
  // Pure ASCII, yet refused: unlike the accepted sample above, it does not end in a newline.
  EXPECT_FALSE(IsAsciiPrefix(u"q 1 g Q"));
  EXPECT_FALSE(IsAsciiPrefix(u"(\u00E7) Tj\n"));
  EXPECT_TRUE(IsAsciiContent("BT (a) Tj ET\n"));
  EXPECT_FALSE(IsAsciiContent("BT (\xE7) Tj ET\n"));
}

TEST(PdfContentScans, MarkedContentIdsAreSortedAndDistinct) {
  // The repeated 7 is given once, a newline may stand before the number, and an /MCID followed by
  // a name instead of digits is passed over.
  EXPECT_EQ(ExtractMarkedContentIds("/P <</MCID 7>> BDC EMC /Figure <</MCID\n2>> BDC /MCID 7 /MCID /X"),
            (std::vector<std::int32_t>{2, 7}));
  EXPECT_TRUE(ExtractMarkedContentIds("no ids").empty());
  // Too large for 32 bits, which raises an error instead of wrapping or being skipped.
  EXPECT_THROW(ExtractMarkedContentIds("/MCID 99999999999"), core::OverflowError);
}

TEST(PdfContentScans, ArtifactsAreMarkedOnlyInTaggedOutput) {
  EXPECT_EQ(WrapArtifactContent("BT ET\n", false, "/Type /Pagination"), "BT ET\n");
  // Empty content stays empty even in tagged output, so no marked pair is written around nothing.
  EXPECT_EQ(WrapArtifactContent("", true, "/Type /Pagination"), "");
  EXPECT_EQ(WrapArtifactContent("BT ET\n", true, "/Type /Pagination /Subtype /Footer"),
            "/Artifact << /Type /Pagination /Subtype /Footer >> BDC\nBT ET\nEMC\n");
}

}  // namespace
}  // namespace marlune::pdf::PdfWriter
