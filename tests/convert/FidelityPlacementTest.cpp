#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFixture.h"
#include "SavedPdf.h"
#include "core/io/MemoryStream.h"
#include "support/ExternalTool.h"
#include "support/PackageBuilder.h"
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
    const char* Document;  // below the shared folder
    const char* WordPdf;   // Word's PDF of it
    const char* Word;
    const char* Why;
  };
  const Case cases[] = {
      {"fidelity/case10.docx", "fidelity/case10.word.pdf", "Superscript",
       "a heading after a page break drops its spacing before"},
      {"fidelity/case10.docx", "fidelity/case10.word.pdf", "Formatted", "so does the next one"},
      {"fidelity/case21.docx", "fidelity/case21.word.pdf", "explicit",
       "the mark after a column break takes a line atop the next column"},
      {"fidelity/case24.docx", "fidelity/case24.word.pdf", "word.",
       "a character width written as a percent widens the text"},
      {"fidelity/case24.docx", "fidelity/case24.word.pdf", "Wide", "the lines below it follow"},
      {"fidelity/case20.docx", "fidelity/case20.word.pdf", "Chapter",
       "Cambria's substitute spaces lines as Cambria does"},
      {"fidelity/case4.docx", "fidelity/case4.word.pdf", "pipelines.",
       "the spacing below the text of a page's last line may hang past it"},
      {"fidelity/case17.docx", "fidelity/case17.word.pdf", "}",
       "a line feed inside a text element is a space, not a line break"},
      {"fidelity/case17.docx", "fidelity/case17.word.pdf", "final", "the paragraph below keeps its place"},
      {"corpus/docx/docxside__sample100kB_input.docx", "corpus/word-pdf/docxside__sample100kB_input.pdf",
       "Lorem", "a paragraph atop the first page keeps its spacing before"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path documentPath = shared / c.Document;
    const std::string bytes = testsupport::ReadFileBytes(documentPath);
    core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    auto document = word::WordDocument::Load(&input);
    const auto ours =
        WordBoxes(SavePdfToTempFile(*document, "fidelity-" + documentPath.stem().string() + ".pdf"));
    const auto word = WordBoxes((shared / c.WordPdf).string());
    const WordBox& mine = BoxOf(ours, c.Word);
    const WordBox& theirs = BoxOf(word, c.Word);
    EXPECT_EQ(mine.Page, theirs.Page) << c.Document << " " << c.Word << ": " << c.Why;
    EXPECT_NEAR(mine.Y1, theirs.Y1, 0.5) << c.Document << " " << c.Word << ": " << c.Why;
  }
}

// A line whose inline picture stands taller than its text keeps, below its
// baseline, what the line spacing multiple adds to the text: in Word's PDF
// the next line follows at the pitch of two text lines. The substitute face
// is a little narrower than Cambria, so the right margin is widened until
// the first paragraph wraps where Word wraps it.
TEST(FidelityPlacement, TheLineBelowATallInlinePictureKeepsTheTextPitch) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  MARLUNE_REQUIRE_SHARED(shared);
  auto entries = testsupport::ReadPackage(testsupport::ReadFileBytes(shared / "fidelity/case16.docx"));
  for (auto& [name, content] : entries) {
    if (name != "word/document.xml") continue;
    const std::string margin = "w:right=\"1800\"";
    const std::size_t at = content.find(margin);
    ASSERT_NE(at, std::string::npos);
    content.replace(at, margin.size(), "w:right=\"2100\"");
  }
  const std::string bytes = testsupport::BuildPackage(entries);
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto document = word::WordDocument::Load(&input);
  const auto ours = WordBoxes(SavePdfToTempFile(*document, "fidelity-case16-narrower.pdf"));
  const auto word = WordBoxes((shared / "fidelity/case16.word.pdf").string());
  for (const char* text : {"This", "flow."}) {
    EXPECT_EQ(BoxOf(ours, text).Page, BoxOf(word, text).Page) << text;
    EXPECT_NEAR(BoxOf(ours, text).Y1, BoxOf(word, text).Y1, 0.5) << text;
  }
}

}  // namespace
}  // namespace marlune::convert
