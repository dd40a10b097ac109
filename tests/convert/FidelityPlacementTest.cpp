#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFixture.h"
#include "SavedPdf.h"
#include "core/io/MemoryStream.h"
#include "support/ExternalTool.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

using namespace testing;

// Words of the fidelity documents that stand where Word's PDF of the same
// document puts them: on the same page, their box bottoms (near the
// baselines: the faces differ, so the tops do not match) within half a point.
TEST(FidelityPlacement, WordsStandWhereWordPutsThem) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  MARLUNE_REQUIRE_SHARED(shared);
  struct Case {
    const char* Document;
    const char* Word;
    const char* Why;
  };
  const Case cases[] = {
      {"case10", "Superscript", "a heading after a page break drops its spacing before"},
      {"case10", "Formatted", "so does the next one"},
      {"case21", "explicit", "the mark after a column break takes a line atop the next column"},
      {"case24", "word.", "a character width written as a percent widens the text"},
      {"case24", "Wide", "the lines below it follow"},
      {"case20", "Chapter", "Cambria's substitute spaces lines as Cambria does"},
      {"case4", "pipelines.", "the spacing below the text of a page's last line may hang past it"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path folder = shared / "fidelity";
    const std::string bytes = testsupport::ReadFileBytes(folder / (std::string(c.Document) + ".docx"));
    core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    auto document = word::WordDocument::Load(&input);
    const auto ours = WordBoxes(SavePdfToTempFile(*document, std::string("fidelity-") + c.Document + ".pdf"));
    const auto word = WordBoxes((folder / (std::string(c.Document) + ".word.pdf")).string());
    const WordBox& mine = BoxOf(ours, c.Word);
    const WordBox& theirs = BoxOf(word, c.Word);
    EXPECT_EQ(mine.Page, theirs.Page) << c.Document << " " << c.Word << ": " << c.Why;
    EXPECT_NEAR(mine.Y1, theirs.Y1, 0.5) << c.Document << " " << c.Word << ": " << c.Why;
  }
}

}  // namespace
}  // namespace marlune::convert
