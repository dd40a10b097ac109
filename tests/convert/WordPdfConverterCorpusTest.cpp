#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/sections/NativePageSetup.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

// Every corpus document converts: one page group at least, the document's
// page size is its first section's, and the save writes a PDF; only text
// that no installed font has may refuse it. A document whose notes stand at
// the page foot passes the save's check of the body around them: the
// converter attaches notes only where the layout can place them.
TEST(WordPdfConverterCorpus, EveryDocumentConvertsAndSaves) {
  MARLUNE_REQUIRE_SHARED(shared);
  int files = 0;
  int refused = 0;
  int pageNotes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shared / "corpus" / "docx")) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = testsupport::ReadFileBytes(entry.path());
    core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::unique_ptr<word::WordDocument> document;
    try {
      document = word::WordDocument::Load(&input);
    } catch (const core::Error&) {
      continue;  // The Word model's own corpus test judges loading.
    }
    ++files;
    try {
      const auto result = ConvertToPdfWithEvidence(document.get());
      std::size_t groups = 0;
      for (const auto& block : result.Document()->Blocks())
        groups += block->Kind() == pdf::PdfBlockKind::Page;
      EXPECT_GE(groups, 1u);
      EXPECT_LE(groups, document->Sections().size());
      const pdf::PdfPageSize first = GetNativePageSize(*document->Sections().front(), WordPdfExportOptions());
      EXPECT_EQ(result.Document()->Options()->PageWidth(), first.Width());
      const auto& blocks = result.Document()->Blocks();
      if (std::any_of(blocks.begin(), blocks.end(), [](const pdf::PdfBlockPtr& block) {
            return pdf::PdfFootnoteTraversal::HasReferences(*block);
          })) {
        ++pageNotes;
        EXPECT_NO_THROW(result.Document()->ValidateFootnoteDocument());
      }
      core::MemoryStream output;
      SaveAsPdf(document.get(), &output);
      ASSERT_GE(output.Bytes().size(), 5u);
      EXPECT_EQ(output.Bytes()[0], '%');
      EXPECT_EQ(output.Bytes()[1], 'P');
    } catch (const core::Error& error) {
      // Text that no installed font can write (CJK, math alphanumerics,
      // control characters) is refused with its located finding.
      const std::string message = error.what();
      if (message.rfind("PDF text encoding preflight found ", 0) == 0) {
        ++refused;
        continue;
      }
      ADD_FAILURE() << error.KindName() << ": " << message;
    }
  }
  EXPECT_GT(files, 0);
  // pandoc__notes, poi__Bug54849, poi__form_footnotes and poi__stress004
  // (all but one section).
  EXPECT_GE(pageNotes, 4) << "documents with notes at the page foot";
  EXPECT_LE(refused * 10, files) << refused << " of " << files << " refused for their text";
}

}  // namespace
}  // namespace marlune::convert
