// The tests' check that every font a page selects is in its resources finds
// what a viewer cannot draw, and nothing in text that only looks like an
// operator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WriterTestPages.h"
#include "support/PdfFontResources.h"

namespace marlune::pdf {
namespace {

TEST(UndeclaredFontCheck, NamesTheFontsAPageSelectsWithoutDeclaring) {
  if (!writertest::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  PdfDocument document(options);
  writertest::PreparedPages prepared;
  prepared.Contents = {
      "BT /F1 12 Tf (a /F8 12 Tf \\) b) Tj <2F46382031322054662> Tj % /F8 9 Tf\n /F7 10 Tf (x) Tj ET\n",
      writertest::TextPageContent({u"declared"}), "BT /F9 8 Tf (y) Tj /F9 8 Tf (z) Tj ET\n"};
  const std::string file = writertest::Write(document, prepared);
  // Written by hand: the helpers that save PDFs run the check themselves.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-undeclared-fonts.pdf");
  std::ofstream(path, std::ios::binary) << file;
  EXPECT_EQ(testsupport::FindUndeclaredPdfFonts(path.string()),
            (std::vector<std::string>{"page 1: /F7", "page 3: /F9"}));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace marlune::pdf
