#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FlowTestSupport.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "support/TrackedFontBuilder.h"

namespace marlune::pdf {
namespace {

using core::fonts::PdfEmbeddedFontFamily;

std::string Write(const std::shared_ptr<const PdfEmbeddedFontFamily>& family) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica, family);
  PdfDocument document(options);
  document.AddParagraph([](PdfParagraph& paragraph) {
    PdfTextRun::Parameters parameters;
    parameters.text = u"AVAVA Tay";
    parameters.fontSize = core::OfficeLength::FromPoints(12);
    paragraph.AddRun(PdfTextRun::Create(parameters));
  });
  return layoutflowtest::Save(document);
}

// A font with a tracking table is painted with the space its table asks
// for between letters, and the text after it moves on by as much.
TEST(FontTrackingEndToEnd, LettersStandApartByTheTrackingOfTheirSize) {
  const auto dejavu = PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  if (!writertest::ToolAvailable("pdftotext") || !writertest::ToolAvailable("qpdf"))
    GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // 120 units of 2048 at 12 pt: 0.703125 pt after each letter.
  const auto tracked = PdfEmbeddedFontFamily::Create(
      "DejaVu Sans", std::make_shared<const std::string>(test::WithSfntTable(
                         *dejavu->Regular(), "trak", test::BuildTrakTable({10, 20}, {{0, {100, 200}}}))));
  const double tracking = 120 * 12 / 2048.0;

  const std::string plainFile = Write(dejavu);
  const std::string trackedFile = Write(tracked);
  EXPECT_EQ(Write(tracked), trackedFile);
  const auto plain = layoutflowtest::Words(plainFile);
  const auto spaced = layoutflowtest::Words(trackedFile);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(spaced.size(), 2u);
  EXPECT_EQ(spaced[0].Text, "AVAVA");
  EXPECT_EQ(spaced[1].Text, "Tay");
  EXPECT_NEAR(spaced[0].X1, plain[0].X1, 0.01);
  // A word's box ends with its last letter, before the tracking after it.
  EXPECT_NEAR(spaced[0].X2 - plain[0].X2, 4 * tracking, 0.01);
  // Tracked after each of the five letters and after the space.
  EXPECT_NEAR(spaced[1].X1 - plain[1].X1, 6 * tracking, 0.01);
  EXPECT_NEAR(spaced[1].X2 - plain[1].X2, 8 * tracking, 0.01);

  const auto path = writertest::SaveTemporary(trackedFile, "font-tracking.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(check.Status, 0) << check.Output;
}

}  // namespace
}  // namespace marlune::pdf
