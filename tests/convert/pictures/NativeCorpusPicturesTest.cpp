// The pictures of shared documents as their PDFs list them: the pixel size
// and resolution of every image, in order, as Word's own PDFs show them,
// and for documents without Word's PDF as their displayed sizes give them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "support/ExternalTool.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

struct Row {
  int Width = 0;
  int Height = 0;
  int Ppi = 0;
};

// The colour images (soft masks aside) of a PDF, in order.
std::vector<Row> ListImages(const std::string& path) {
  std::istringstream listing(testsupport::RunTool("pdfimages -list '" + path + "'").Output);
  std::vector<Row> rows;
  std::string line;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string page, number, type, colour, components, bits, encoding, interpolate, object, generation;
    Row row;
    fields >> page >> number >> type >> row.Width >> row.Height >> colour >> components >> bits >> encoding >>
        interpolate >> object >> generation >> row.Ppi;
    if (type == "image") rows.push_back(row);
  }
  return rows;
}

std::string Describe(const std::vector<Row>& rows) {
  std::string text;
  for (const Row& row : rows)
    text +=
        std::to_string(row.Width) + "x" + std::to_string(row.Height) + "@" + std::to_string(row.Ppi) + " ";
  return text;
}

struct Converted {
  std::string Path;
  std::vector<std::string> Diagnostics;
};

Converted Convert(const std::filesystem::path& docx) {
  const std::string bytes = testsupport::ReadFileBytes(docx);
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const std::unique_ptr<word::WordDocument> document = word::WordDocument::Load(&input);
  core::MemoryStream output;
  const auto report = SaveAsPdf(document.get(), &output);
  Converted converted;
  converted.Path = testing::SaveBytesToTempFile(output, docx.stem().string() + ".pdf");
  for (const core::OfficeDiagnostic& diagnostic : report->Diagnostics())
    converted.Diagnostics.push_back(diagnostic.Code() + ": " + diagnostic.Message());
  return converted;
}

TEST(NativeCorpusPictures, PicturesMatchWordsOwnPdfs) {
  MARLUNE_REQUIRE_SHARED(shared);
  if (!testsupport::ToolAvailable("pdfimages")) GTEST_SKIP() << "pdfimages is not installed";
  for (const char* name :
       {"docx4j__Docx4j_GettingStarted", "docx4j__WordAddIn_walkthrough", "docxside__sample100kB_input"}) {
    SCOPED_TRACE(name);
    const std::vector<Row> ours =
        ListImages(Convert(shared / "corpus" / "docx" / (name + std::string(".docx"))).Path);
    const std::vector<Row> words =
        ListImages((shared / "corpus" / "word-pdf" / (name + std::string(".pdf"))).string());
    ASSERT_FALSE(words.empty());
    ASSERT_EQ(ours.size(), words.size()) << Describe(ours) << "| " << Describe(words);
    for (std::size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(ours[i].Width, words[i].Width) << i;
      EXPECT_EQ(ours[i].Height, words[i].Height) << i;
      EXPECT_NEAR(ours[i].Ppi, words[i].Ppi, 1) << i;
    }
  }
}

// Body and cell pictures at their pixel size and the resolution their
// displayed width gives; the metafiles are refused with one warning each,
// ending with the admission's reason, and the rest of the document converts.
TEST(NativeCorpusPictures, BodyPicturesKeepTheirPixelsAtTheirDisplayedSize) {
  MARLUNE_REQUIRE_SHARED(shared);
  if (!testsupport::ToolAvailable("pdfimages")) GTEST_SKIP() << "pdfimages is not installed";
  const std::string emf = "Detected Emf (image/x-emf), but it could not be normalized.";
  // This WMF holds 14 bytes after its end record, so its header names no metafile.
  const std::string paddedWmf = "The source image header is not recognized.";
  const struct {
    const char* name;
    const char* rows;
    std::vector<std::string> refusals;
  } cases[] = {
      {"docling__word_sample", "397x397@221 ", {}},
      // Its SVG is drawn as a vector form, so its PNG fallback is not embedded.
      {"openxml-sdk__svg", "", {}},
      {"poi__stress023", "558x886@125 ", {}},
      // The PNG stored as .bin; the WMF shown twice and the EMF of an embedded object are refused.
      {"openxml-sdk__Complex01", "794x617@122 ", {paddedWmf, paddedWmf, emf}},
      {"docx4j__headers_footers",
       "419x567@96 167x200@96 437x194@96 156x209@96 162x203@96 443x199@96 443x199@96 ",
       {emf}},
      // The logo in the header first, then the body: two inline pictures, the
      // anchored one flowed before its paragraph's inline picture, and the last
      // anchored one.
      {"unstructured__contains-pictures",
       "140x56@149 211x71@72 140x56@72 150x214@200 150x214@187 140x56@112 ",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Converted converted = Convert(shared / "corpus" / "docx" / (c.name + std::string(".docx")));
    EXPECT_EQ(Describe(ListImages(converted.Path)), c.rows);
    std::vector<std::string> refusals;
    for (const std::string& diagnostic : converted.Diagnostics) {
      if (!diagnostic.starts_with("NativeBodyImageUnsupported")) continue;
      const std::size_t reason = diagnostic.rfind(". ");
      refusals.push_back(reason == std::string::npos ? diagnostic : diagnostic.substr(reason + 2));
    }
    EXPECT_EQ(refusals, c.refusals);
  }
}

}  // namespace
}  // namespace marlune::convert
