#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "support/ExternalTool.h"
#include "support/PdfFontResources.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

constexpr const char* kTurkish = "Ğİ ğüşıöç ĞÜŞİÖÇ";

std::string CantarellRun(const std::string& properties) {
  return "<w:r><w:rPr><w:rFonts w:ascii=\"Cantarell\" w:hAnsi=\"Cantarell\"/>" + properties +
         "</w:rPr><w:t>" + kTurkish + "</w:t></w:r>";
}

struct SavedDocument {
  std::string path;
  std::vector<std::string> codes;  // of the report's diagnostics
};

SavedDocument Save(const std::string& body, const std::string& fileName) {
  auto document = LoadBody(body);
  core::MemoryStream stream;
  const WordPdfExportOptions options;
  const auto report = SaveAsPdf(document.get(), &stream, &options);
  SavedDocument saved{::testing::TempDir() + fileName, {}};
  for (const auto& diagnostic : report->Diagnostics()) saved.codes.push_back(diagnostic.Code());
  std::FILE* file = std::fopen(saved.path.c_str(), "wb");
  if (file == nullptr) return {};
  std::fwrite(stream.Bytes().data(), 1, stream.Bytes().size(), file);
  std::fclose(file);
  testsupport::ExpectPdfFontsDeclared(saved.path);
  return saved;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A document in an installed OpenType/CFF family is written with that family
// embedded: the regular, bold and bold-italic faces (bold italic is the bold
// face slanted, under its own name), in a PDF 1.6 file that checks clean and
// gives its text back.
TEST(NativeOpenTypeCffFont, CantarellIsEmbeddedAndExtractsItsText) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Cantarell"))
    GTEST_SKIP() << "Cantarell not installed";
  for (const char* tool : {"pdffonts", "pdfinfo", "pdftotext", "qpdf"})
    if (!testsupport::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
  const SavedDocument saved = Save("<w:p>" + CantarellRun("") + "</w:p><w:p>" + CantarellRun("<w:b/>") +
                                       "</w:p><w:p>" + CantarellRun("<w:b/><w:i/>") + "</w:p>",
                                   "cantarell.pdf");
  ASSERT_FALSE(saved.path.empty());
  const std::string path = "'" + saved.path + "'";

  const std::string fonts = testsupport::RunTool("pdffonts " + path).Output;
  std::vector<std::string> cantarellLines;
  std::size_t start = 0;
  while (start < fonts.size()) {
    const std::size_t end = std::min(fonts.find('\n', start), fonts.size());
    const std::string line = fonts.substr(start, end - start);
    if (Contains(line, "+Cantarell-")) cantarellLines.push_back(line);
    start = end + 1;
  }
  ASSERT_EQ(cantarellLines.size(), 3u) << fonts;
  EXPECT_TRUE(Contains(fonts, "+Cantarell-Regular")) << fonts;
  EXPECT_TRUE(Contains(fonts, "+Cantarell-Bold ")) << fonts;
  EXPECT_TRUE(Contains(fonts, "+Cantarell-BoldItalic")) << fonts;
  for (const std::string& line : cantarellLines) {
    EXPECT_TRUE(Contains(line, "CID Type 0C")) << line;
    EXPECT_TRUE(Contains(line, "Identity-H       yes yes yes")) << line;
  }

  EXPECT_TRUE(Contains(testsupport::RunTool("pdfinfo " + path).Output, "PDF version:     1.6"));
  EXPECT_EQ(testsupport::RunTool("qpdf --check " + path).Status, 0);
  // In content order: the slanted line would be a block of its own.
  const std::string text = testsupport::RunTool("pdftotext -raw " + path + " -").Output;
  EXPECT_EQ(text, std::string(kTurkish) + "\n" + kTurkish + "\n" + kTurkish + "\n\f");

  for (const std::string& code : saved.codes) {
    EXPECT_NE(code, "opentype-cff-charstrings-not-subset");
    EXPECT_NE(code, "font-family-substitution");
  }
}

// The family has no italic file, so its italic face is the regular file
// slanted: text in the regular face is still written under the regular
// face's name, even when italic text comes first.
TEST(NativeOpenTypeCffFont, RegularTextKeepsTheRegularNameWhenItalicComesFirst) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Cantarell"))
    GTEST_SKIP() << "Cantarell not installed";
  if (!testsupport::ToolAvailable("pdffonts")) GTEST_SKIP() << "pdffonts is not installed";
  const SavedDocument saved =
      Save("<w:p>" + CantarellRun("<w:i/>") + "</w:p><w:p>" + CantarellRun("") + "</w:p>", "cantarell-italic.pdf");
  ASSERT_FALSE(saved.path.empty());
  const std::string fonts = testsupport::RunTool("pdffonts '" + saved.path + "'").Output;
  EXPECT_TRUE(Contains(fonts, "+Cantarell-Italic")) << fonts;
  EXPECT_TRUE(Contains(fonts, "+Cantarell-Regular")) << fonts;
}

}  // namespace
}  // namespace marlune::convert
