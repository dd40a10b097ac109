// A document written with tagged structure: its running and background
// content are artifacts, its marked pages and links are keyed into the
// structure parents, and its catalog says the content is marked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WriterTestPages.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

std::string WriteLetter(bool tagged) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  options->SetCompressContentStreams(false);
  options->SetBackgroundColor(core::OfficeColor(250, 250, 240));
  options->SetRunningText(true, PdfRunningContentVariant::Default, u"Baslik");
  options->SetRunningText(false, PdfRunningContentVariant::Default, u"Sayfa {page}");
  if (tagged) options->TaggedStructureMode = PdfTaggedStructureMode::CatalogMarkers;
  PdfDocument document(options);
  const PdfRunList runs{PdfTextRun::Normal(u"Sayin musteri, "),
                        PdfTextRun::Link(u"site", u"https://example.com")};
  document.AddBlock(std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr));
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, PdfWriter::BlockLayoutStep(), {});
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(WriterTaggedOutput, RunningAndBackgroundContentAreArtifactsOfMarkedPages) {
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    const std::string file = WriteLetter(tagged);
    const std::size_t background = file.find("/Artifact << /Type /Layout >> BDC\nq\n0.98 0.98 0.941 rg\n");
    const std::size_t header = file.find("/Artifact << /Type /Pagination /Subtype /Header >> BDC\n");
    const std::size_t body = file.find("/P <</MCID 0>> BDC\n");
    const std::size_t footer = file.find("/Artifact << /Type /Pagination /Subtype /Footer >> BDC\n");
    if (!tagged) {
      EXPECT_EQ(file.find("BDC"), std::string::npos) << file;
      EXPECT_EQ(file.find("/StructParent"), std::string::npos);
      EXPECT_EQ(file.find("/MarkInfo"), std::string::npos);
      EXPECT_EQ(file.find("/Tabs"), std::string::npos);
      continue;
    }
    ASSERT_NE(background, std::string::npos) << file;
    ASSERT_NE(header, std::string::npos) << file;
    ASSERT_NE(body, std::string::npos) << file;
    ASSERT_NE(footer, std::string::npos) << file;
    EXPECT_LT(background, header);
    EXPECT_LT(header, body);
    EXPECT_LT(body, footer);
    // Each artifact closes before the next part starts.
    EXPECT_LT(file.find("EMC\n", header), body);
    EXPECT_LT(file.find("EMC\n", footer), file.find("endstream", footer));
    // The page takes the first structure-parents key, its link the next.
    EXPECT_NE(file.find("/StructParents 0 /Tabs /S"), std::string::npos) << file;
    EXPECT_NE(file.find("/StructParent 1 >>"), std::string::npos) << file;
    EXPECT_NE(file.find("/MarkInfo << /Marked true >>"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace marlune::pdf
