/*
 * Lays out Turkish text in regular, bold and bold italic Cantarell, runs it through
 * PdfWriter::WriteCore and inspects the finished file. One test reads the PDF bytes and the
 * embedding warnings gathered in the conversion report, then lets pdffonts and qpdf confirm them
 * if they are present. The other writes the same page once per OpenTypeCffFontFile form, renders
 * the files and compares their pixels. Both skip where the Cantarell family cannot be loaded from
 * the system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "PageRaster.h"
#include "WriterFontText.h"
#include "WriterTestPages.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/report/PdfConversionReport.h"

// An OpenType/CFF family through the writer driver: each face is written
// once as a CID-keyed CFF subset under a CIDFontType0, in a PDF 1.6 file.

namespace marlune::pdf {
namespace {

using core::fonts::PdfEmbeddedFontFamily;
using core::fonts::PdfNamedFontFace;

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
  PdfWriter::WriteCore(stream, document,
                       writertest::NamedFaceLayout(faces, {u"\u011E\u0130 \u011F\u00FC\u015F\u0131"}), {});
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());

  EXPECT_TRUE(file.starts_with("%PDF-1.6"));
  // Bold italic shares the bold face's objects.
  EXPECT_EQ(writertest::CountOf(file, "/Subtype /CIDFontType0 "), 2u);
  // The search above ends in a space, so it counts the font dictionaries and passes over these
  // CIDFontType0C streams, whose subtype begins with the same letters.
  EXPECT_EQ(writertest::CountOf(file, "/Subtype /CIDFontType0C"), 2u);
  EXPECT_EQ(writertest::CountOf(file, "/FontFile3 "), 2u);
  // CIDToGIDMap belongs to CIDFontType2 fonts, so its presence would mean that a face had been
  // written as TrueType.
  EXPECT_EQ(writertest::CountOf(file, "/CIDToGIDMap"), 0u);

  // Keeps the details of the font-embedding-cost warnings alone. Three faces were asked for but
  // two font programs are embedded, so two entries are expected.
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

  // This returns instead of skipping: the byte and report checks above have already run, and the
  // tools merely add a second reading.
  if (!writertest::ToolAvailable("pdffonts") || !writertest::ToolAvailable("qpdf")) return;
  const auto path = writertest::SaveTemporary(file, "cantarell-faces.pdf");
  const auto lines = writertest::FontLines(writertest::RunTool("pdffonts " + path.string()).Output);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    // A subset font's name starts with a tag of six letters and a plus sign, as in ABCDEF+Name,
    // which puts the plus at index 6.
    EXPECT_EQ(line.find('+'), 6u) << line;
    EXPECT_NE(line.find("CID Type 0C "), std::string::npos) << line;
    // The three yes columns of pdffonts say that the font is embedded, is a subset and has a
    // ToUnicode map.
    EXPECT_NE(line.find("Identity-H       yes yes yes"), std::string::npos) << line;
  }
  EXPECT_NE(
      writertest::RunTool("qpdf --check " + path.string()).Output.find("No syntax or stream encoding errors"),
      std::string::npos);
  std::filesystem::remove(path);
}

// The three font files an OpenType/CFF face can embed draw the same page,
// pixel for pixel: the CID-keyed subset (what the writer takes), the compact
// OpenType file with its blanked charstrings and the whole font.
TEST(WriterDriverOpenTypeCff, TheThreeFontFilesDrawTheSamePage) {
  const auto family = PdfEmbeddedFontFamily::TryFromSystem("Cantarell");
  if (!family) GTEST_SKIP() << "Cantarell is not installed";
  for (const char* tool : {"pdffonts", "pdftoppm", "qpdf"})
    if (!writertest::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
  using Form = PdfCreateOptions::OpenTypeCffFontFile;
  const std::string key = PdfCreateOptions::NormalizeNamedFontFamilyKey("Cantarell");
  const std::vector<PdfNamedFontFace> faces{
      {key, "Cantarell", false, false}, {key, "Cantarell", true, false}, {key, "Cantarell", true, true}};
  // The padding inside the type strings matters. "CID Type 0C" alone would also match the "(OT)"
  // lines, while the spaces after it match the bare CFF form and nothing else.
  const struct {
    Form form;
    const char* name;
    const char* type;  // as pdffonts names it
  } forms[] = {{Form::CidKeyed, "cid-keyed", "CID Type 0C      "},
               {Form::Compact, "compact", "CID Type 0C (OT) "},
               {Form::Whole, "whole", "CID Type 0C (OT) "}};
  std::vector<writertest::Raster> pages;
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    auto options = std::make_shared<PdfCreateOptions>();
    options->RegisterNamedFontFamily(family->WithProgramFontNames());
    // The font file form is the one option that differs between the passes, so a difference in the
    // pixels comes from the embedded font program.
    options->OpenTypeCffFontFileForm = f.form;
    PdfDocument document(options);
    core::MemoryStream stream;
    PdfWriter::WriteCore(
        stream, document,
        writertest::NamedFaceLayout(faces, {u"\u011E\u0130 \u011F\u00FC\u015F\u0131\u00F6\u00E7 "
                                            u"\u011E\u00DC\u015E\u0130\u00D6\u00C7"}),
        {});
    const std::string file(stream.Bytes().begin(), stream.Bytes().end());
    const auto path = writertest::SaveTemporary(file, std::string("cantarell-") + f.name + ".pdf");
    const auto lines = writertest::FontLines(writertest::RunTool("pdffonts " + path.string()).Output);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_NE(line.find(f.type), std::string::npos) << line;
    std::filesystem::remove(path);
    writertest::Raster page;
    writertest::RenderCheckedPage(file, std::string("cantarell-") + f.name + "-page.pdf", page);
    pages.push_back(std::move(page));
  }
  // Three blank pages would also be equal. Stepping by 3 samples one channel per pixel, and over
  // 1000 values below 128 prove that text was drawn.
  std::size_t dark = 0;
  for (std::size_t i = 0; i < pages[0].Pixels.size(); i += 3) dark += pages[0].Pixels[i] < 128;
  EXPECT_GT(dark, 1000u) << "the page shows its text";
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pixel buffers.
  EXPECT_TRUE(pages[1].Pixels == pages[0].Pixels) << "compact";
  EXPECT_TRUE(pages[2].Pixels == pages[0].Pixels) << "whole";
}

}  // namespace
}  // namespace marlune::pdf
