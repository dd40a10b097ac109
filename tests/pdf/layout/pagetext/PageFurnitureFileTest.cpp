/*
 * Checks running headers and footers by their effect on a saved file. Most tests set options, save
 * a document of short body pages to memory and search the bytes for resource names and drawing
 * operators, then have command-line tools read the same file. The picture artifact test stops at
 * placement and saves nothing. Tests that need the tools skip when these are not installed, and
 * where byte checks come first they still run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../images/ImageTestSupport.h"
#include "../../writer/WriterTestPages.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/pagetext/HeaderFooterImages.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/running/PdfHeaderFooterImage.h"

namespace marlune::pdf {
namespace {

// Letter with 72 pt margins in plain standard fonts, uncompressed.
PdfCreateOptionsPtr Letter() {
  auto options = std::make_shared<PdfCreateOptions>();
  const core::OfficeLength inch(core::OfficeLength::kEmuPerInch);
  options->SetMargins(PdfPageMargins(inch, inch, inch, inch));
  options->DefaultFontEmbeddingEnabled = false;
  // The tests search the raw bytes for operators such as "30 0 0 20 166 718 cm", which compression
  // would hide.
  options->SetCompressContentStreams(false);
  return options;
}

std::string Save(PdfDocument& document, int pages) {
  for (int i = 0; i < pages; ++i) {
    // Breaks go between pages, so three pages take two breaks, and each page gets a paragraph of
    // its own.
    if (i > 0) document.AddBlock(std::make_shared<PageBreakBlock>(true));
    document.AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Body")); });
  }
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep()).RequireSuccess();
  const auto bytes = stream.Bytes();
  // Copies the bytes into a string, so the result outlives the stream and can be searched as text.
  return {bytes.begin(), bytes.end()};
}

struct Checked {
  std::string Text;
  std::string Fonts;
};

// qpdf accepts the file; its text and fonts as the poppler tools read them.
Checked Check(const std::string& file, const std::string& name) {
  Checked checked;
  // The tools read from a path, so the bytes go to a temporary file. Each caller passes its own
  // name, which keeps the tests' files apart.
  const auto path = writertest::SaveTemporary(file, name);
  // EXPECT and not ASSERT: after a failed check the function still goes on to remove the file and
  // return a result.
  EXPECT_EQ(writertest::RunTool("qpdf --check " + path.string()).Status, 0);
  // The closing "-" makes pdftotext write to standard output, where the text can be captured.
  checked.Text = writertest::RunTool("pdftotext -layout " + path.string() + " -").Output;
  checked.Fonts = writertest::RunTool("pdffonts " + path.string()).Output;
  std::filesystem::remove(path);
  return checked;
}

// The pdfimages tool is not asked for here; the one test that uses it checks for it separately.
bool ToolsAvailable() {
  return writertest::ToolAvailable("qpdf") && writertest::ToolAvailable("pdftotext") &&
         writertest::ToolAvailable("pdffonts");
}

TEST(PageFurnitureFile, ATurkishFooterInANamedFamilyIsOneSubset) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  if (!ToolsAvailable()) GTEST_SKIP() << "qpdf or the poppler tools are not installed";
  auto options = Letter();
  options->RegisterNamedFontFamily(dejavu);
  options->SetFooterFontFamily(u"DejaVu Sans");
  // The {page} field becomes 1 and 2 on the two pages, so the pages share their letters and differ
  // in one digit. A subset made for each page would show up as a second font.
  options->SetRunningText(false, PdfRunningContentVariant::Default,
                          u"\u0130\u0131\u015E\u015F\u011E\u011F {page}");
  PdfDocument document(options);
  const Checked file = Check(Save(document, 2), "marlune-turkish-footer.pdf");
  EXPECT_NE(file.Text.find("\u0130\u0131\u015E\u015F\u011E\u011F 1"), std::string::npos) << file.Text;
  EXPECT_NE(file.Text.find("\u0130\u0131\u015E\u015F\u011E\u011F 2"), std::string::npos) << file.Text;
  std::size_t subsets = 0;
  // Each search starts one past the last match, so the loop counts every place where the font list
  // names the family.
  for (auto at = file.Fonts.find("DejaVuSans"); at != std::string::npos;
       at = file.Fonts.find("DejaVuSans", at + 1))
    ++subsets;
  EXPECT_EQ(subsets, 1u) << file.Fonts;
}

TEST(PageFurnitureFile, AFirstPageHeaderFontIsAResourceOfThatPageOnly) {
  auto options = Letter();
  options->SetHeaderFont(PdfStandardFont::TimesRoman);
  options->SetRunningText(true, PdfRunningContentVariant::FirstPage, u"Kapak");
  PdfDocument document(options);
  const std::string file = Save(document, 2);
  // Page 1 names Times-Roman as F5 beside the body's F1; page 2 only F1.
  const auto first = file.find("/Type /Page ");
  // The space after "/Page" keeps "/Pages" from matching. If the first search fails, npos + 1
  // wraps to 0 and this search fails too, so the one assertion covers both.
  const auto second = file.find("/Type /Page ", first + 1);
  ASSERT_NE(second, std::string::npos);
  // Takes the page object up to its line end, which relies on the writer putting a page's
  // dictionary, resources included, on a single line.
  const std::string firstPage = file.substr(first, file.find('\n', first) - first);
  const std::string secondPage = file.substr(second, file.find('\n', second) - second);
  EXPECT_NE(firstPage.find("/F5 "), std::string::npos) << firstPage;
  EXPECT_EQ(secondPage.find("/F5 "), std::string::npos) << secondPage;
  EXPECT_NE(file.find("/BaseFont /Times-Roman"), std::string::npos);
  if (!ToolsAvailable()) GTEST_SKIP() << "qpdf or the poppler tools are not installed";
  const Checked checked = Check(file, "marlune-first-page-header.pdf");
  EXPECT_EQ(checked.Text.find("Kapak"), checked.Text.rfind("Kapak")) << checked.Text;
}

// Each call encodes the same samples, so logos of different sizes carry the same image bytes. Each
// also gets a fresh style, so alternative text set on one does not reach another.
PdfHeaderFooterImage Logo(double width, double height, PdfAlign zone) {
  imagetest::fx::PngSpec spec;
  spec.Samples = {1, 2, 3};
  return PdfHeaderFooterImage(imagetest::Shared(imagetest::fx::Png(spec)),
                              core::OfficeLength::FromPoints(width), core::OfficeLength::FromPoints(height),
                              zone, std::make_shared<PdfImageStyle>());
}

TEST(PageFurnitureFile, PicturesWithoutAlternativeTextAreArtifacts) {
  auto options = Letter();
  const PdfHeaderFooterImage plain = Logo(30, 20, PdfAlign::Left);
  const PdfHeaderFooterImage named = Logo(30, 20, PdfAlign::Right);
  named.Style()->SetAltText(u"Logo");
  options->AddRunningImage(true, PdfRunningContentVariant::Default, &plain);
  options->AddRunningImage(true, PdfRunningContentVariant::Default, &named);
  const auto placed = PdfWriter::PlaceHeaderFooterImages(*options, 1, true, {});
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_TRUE(placed[0].Record.IsArtifact);
  EXPECT_FALSE(placed[1].Record.IsArtifact);
}

TEST(PageFurnitureFile, PicturesStandBesideTheirZoneTextOnEveryPageAsOneObject) {
  auto options = Letter();
  // Fifteen Courier letters at 10 pt make a left text 90 pt wide.
  options->SetHeaderFont(PdfStandardFont::Courier);
  options->SetHeaderFontSize(core::OfficeLength::FromPoints(10));
  // Courier letters are 0.6 of the font size wide, so 15 letters of 6 pt give the 90 pt that the
  // positions below build on.
  options->SetRunningZones(true, PdfRunningContentVariant::Default, std::u16string(15, u'x'), std::nullopt,
                           u"R");
  // A picture is found by its matrix: width, 0, 0, height, x, y. The first starts at 72 + 90 + 4 =
  // 166, and its foot is at 738 - 20 = 718.
  const PdfHeaderFooterImage first = Logo(30, 20, PdfAlign::Left);
  const PdfHeaderFooterImage second = Logo(50, 20, PdfAlign::Left);
  const PdfHeaderFooterImage logo = Logo(40, 40, PdfAlign::Right);
  options->AddRunningImage(true, PdfRunningContentVariant::Default, &first);
  options->AddRunningImage(true, PdfRunningContentVariant::Default, &second);
  options->AddRunningImage(false, PdfRunningContentVariant::Default, &logo);
  PdfDocument document(options);
  const std::string file = Save(document, 3);
  // Left pictures after the text (90 + 4) and each other (30 + 4), hanging
  // below the header line at 738; the footer logo stands on the line at 54.
  EXPECT_NE(file.find("30 0 0 20 166 718 cm"), std::string::npos) << file;
  // The second picture starts one gap after the first: 166 + 30 + 4 = 200.
  EXPECT_NE(file.find("50 0 0 20 200 718 cm"), std::string::npos) << file;
  // A right-hand picture ends on the right margin, 612 - 72 = 540, so one 40 pt wide starts at
  // 500.
  EXPECT_NE(file.find("40 0 0 40 500 54 cm"), std::string::npos) << file;
  // Three pictures on three pages make nine drawings. With equal image bytes they are expected to
  // share one object, whatever their sizes.
  std::size_t objects = 0;
  for (auto at = file.find("/Subtype /Image"); at != std::string::npos;
       at = file.find("/Subtype /Image", at + 1))
    ++objects;
  EXPECT_EQ(objects, 1u);
  if (!ToolsAvailable() || !writertest::ToolAvailable("pdfimages"))
    GTEST_SKIP() << "qpdf or the poppler tools are not installed";
  const auto path = writertest::SaveTemporary(file, "marlune-header-pictures.pdf");
  EXPECT_EQ(writertest::RunTool("qpdf --check " + path.string()).Status, 0);
  const std::string list = writertest::RunTool("pdfimages -list " + path.string()).Output;
  std::filesystem::remove(path);
  // The list has one row for each image use, beginning with the page number. The line break in the
  // pattern ties the match to that first column.
  for (const char* page : {"\n   1 ", "\n   2 ", "\n   3 "})
    EXPECT_NE(list.find(page), std::string::npos) << list;
}

}  // namespace
}  // namespace marlune::pdf
