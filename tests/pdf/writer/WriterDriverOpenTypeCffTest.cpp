#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "WriterFontText.h"
#include "WriterTestPages.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfBlocks.h"
#include "pdf/model/PdfConversionReport.h"

// An OpenType/CFF family through the writer driver: each face is written
// once as a CID-keyed CFF subset under a CIDFontType0, in a PDF 1.6 file.

namespace marlune::pdf {
namespace {

using core::fonts::PdfEmbeddedFontFamily;
using core::fonts::PdfNamedFontFace;

PdfWriter::LayoutStep FaceLines(std::vector<PdfNamedFontFace> faces, std::u16string text) {
  return [faces, text](PdfDocument& document, const PdfCreateOptions&, const core::CancellationToken&) {
    PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
    PdfWriter::Page page;
    std::string content;
    int y = 760;
    for (const auto& face : faces) {
      const auto program = document.Options()->TryGetNamedFontProgramForGeneration(face);
      if (!program) throw core::InvalidOperationError("no program for " + face.FaceKey());
      content += "BT /" + face.ResourceName() + " 14 Tf 40 " + std::to_string(y) + " Td <" +
                 writertest::ShowHex(*program, text) + "> Tj ET\n";
      y -= 24;
      page.UsedNamedFonts.push_back(face);
    }
    page.Content = result.ContentStore->Store(std::move(content));
    result.Pages.push_back(std::move(page));
    return result;
  };
}

TEST(WriterDriverOpenTypeCff, CantarellFacesAreWrittenAsCidKeyedSubsets) {
  const auto family = PdfEmbeddedFontFamily::TryFromSystem("Cantarell");
  if (!family) GTEST_SKIP() << "Cantarell is not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterNamedFontFamily(family->WithProgramFontNames());
  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "");
  const std::string key = PdfCreateOptions::NormalizeNamedFontFamilyKey("Cantarell");
  const std::vector<PdfNamedFontFace> faces{
      {key, "Cantarell", false, false}, {key, "Cantarell", true, false}, {key, "Cantarell", true, true}};
  PdfDocument document(options);
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, FaceLines(faces, u"\u011E\u0130 \u011F\u00FC\u015F\u0131"), {});
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());

  EXPECT_TRUE(file.starts_with("%PDF-1.6"));
  // Bold italic shares the bold face's objects.
  EXPECT_EQ(writertest::CountOf(file, "/Subtype /CIDFontType0 "), 2u);
  EXPECT_EQ(writertest::CountOf(file, "/Subtype /CIDFontType0C"), 2u);
  EXPECT_EQ(writertest::CountOf(file, "/FontFile3 "), 2u);
  EXPECT_EQ(writertest::CountOf(file, "/CIDToGIDMap"), 0u);

  std::vector<std::map<std::string, std::string>> embeddings;
  for (const auto& warning : *report->Warnings()) {
    EXPECT_NE(warning.Code(), "opentype-cff-charstrings-not-subset");
    if (warning.Code() != "font-embedding-cost") continue;
    embeddings.emplace_back(warning.Details().begin(), warning.Details().end());
  }
  ASSERT_EQ(embeddings.size(), 2u);
  for (const auto& details : embeddings) {
    EXPECT_EQ(details.at("format"), "OpenType/CFF");
    EXPECT_EQ(details.at("embeddingMode"), "subset-opentype-cff");
  }

  if (!writertest::ToolAvailable("pdffonts") || !writertest::ToolAvailable("qpdf")) return;
  const auto path = writertest::SaveTemporary(file, "cantarell-faces.pdf");
  const auto lines = writertest::FontLines(writertest::RunTool("pdffonts " + path.string()).Output);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.find('+'), 6u) << line;
    EXPECT_NE(line.find("CID Type 0C "), std::string::npos) << line;
    EXPECT_NE(line.find("Identity-H       yes yes yes"), std::string::npos) << line;
  }
  EXPECT_NE(
      writertest::RunTool("qpdf --check " + path.string()).Output.find("No syntax or stream encoding errors"),
      std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace marlune::pdf
