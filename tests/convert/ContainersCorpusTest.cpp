#include <gtest/gtest.h>

#include <filesystem>

#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/paragraphs/NativeParagraphFrames.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

// Corpus documents of columns, borders, shading and frames: the blocks they
// become and the warnings they give.
namespace marlune::convert {
namespace {

std::unique_ptr<word::WordDocument> LoadCorpus(const std::filesystem::path& shared, const std::string& name) {
  const std::string bytes = testsupport::ReadFileBytes(shared / "corpus" / "docx" / (name + ".docx"));
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return word::WordDocument::Load(&input);
}

// The blocks of every page group of the document, by kind.
std::map<pdf::PdfBlockKind, int> BlockKinds(const pdf::PdfDocument& document) {
  std::map<pdf::PdfBlockKind, int> kinds;
  for (const auto& group : document.Blocks())
    if (const auto page = pdf::BlockAs<pdf::PageBlock>(group))
      for (const auto& block : page->Blocks()) ++kinds[block->Kind()];
  return kinds;
}

// One framed paragraph stands in the body, the 14 others in a table whose
// cell paragraphs the table stage reports: one warning each.
TEST(ContainersCorpus, FramesWarnOncePerFramedParagraph) {
  MARLUNE_REQUIRE_SHARED(shared);
  auto document = LoadCorpus(shared, "openxml-sdk__Memo_TP10173186");
  const auto result = ConvertToPdfWithEvidence(document.get());
  std::size_t frames = 0;
  for (const auto& warning : *result.LiveReport()->Warnings())
    frames += warning.Code() == kNativeParagraphFrameCode;
  EXPECT_EQ(frames, 15u);
}

TEST(ContainersCorpus, ColumnsAndPanelsOfTheCorpus) {
  MARLUNE_REQUIRE_SHARED(shared);
  struct Case {
    const char* Name;
    pdf::PdfBlockKind Kind;
    int Least;
  };
  const Case cases[] = {{"openxml-sdk__Brochure_TP10072667", pdf::PdfBlockKind::MultiColumn, 1},
                        {"docx4j__Docx4j_GettingStarted", pdf::PdfBlockKind::HorizontalRule, 1},
                        {"docx4j__Docx4j_GettingStarted", pdf::PdfBlockKind::Container, 1},
                        {"openxml-sdk__columns1", pdf::PdfBlockKind::MultiColumn, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = LoadCorpus(shared, c.Name);
    const auto result = ConvertToPdfWithEvidence(document.get());
    EXPECT_GE(BlockKinds(*result.Document())[c.Kind], c.Least);
  }
}

}  // namespace
}  // namespace marlune::convert
