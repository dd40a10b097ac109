/*
 * Sets up running headers and footers on one page, builds their content and checks where each zone
 * starts and which warnings reach the report. Furniture owns the options, the report and the font
 * resources; a test changes the options first, then calls Footer or Header. Expected positions
 * come from Width and are turned into the operator text by Tm, so they can be searched for in the
 * content. Layout findings are read through Codes after ValidateHeaderFooterGroupLayouts has run
 * on the same options.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pdf/layout/pagetext/HeaderFooterImages.h"
#include "pdf/layout/pagetext/PageTextZones.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace page_text_zones_test {
namespace {

using namespace PdfWriter;

constexpr auto kDefault = PdfRunningContentVariant::Default;

// Letter, 72 pt margins, standard metrics only, findings reported.
struct Furniture {
  PdfCreateOptionsPtr Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  PageTextFontResources Resources;

  Furniture() {
    Options->DefaultFontEmbeddingEnabled = false;
    // One inch is 72 pt, so on the 612 pt wide page the content frame runs from 72 to 540 and its
    // centre is 306.
    const core::OfficeLength inch(core::OfficeLength::kEmuPerInch);
    Options->SetMargins(PdfPageMargins(inch, inch, inch, inch));
    Options->ReportDiagnosticsTo(Report, "Test");
    Resources.Standard = {{PdfStandardFont::Helvetica, "F1"}, {PdfStandardFont::Courier, "F9"}};
  }

  std::string Footer(PageTextNumbers numbers = {1, 1, 1}) {
    return BuildFooter(*Options, numbers.PageNumber, numbers, "F1", Resources);
  }
  std::string Header(PageTextNumbers numbers = {1, 1, 1}) {
    return BuildHeader(*Options, numbers.PageNumber, numbers, "F1", Resources);
  }
  // Joins code and message into one string, so a single comparison covers both, in the order they
  // were reported.
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const auto& warning : *Report->Warnings())
      codes.push_back(warning.Code() + ": " + warning.Message());
    return codes;
  }
};

// Measures with embedding off, as Furniture does, so that the expected width rests on the same
// standard metrics as the painted text.
double Width(std::u16string_view text, PdfStandardFont face, double size) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  return MeasurePageTextRuns(
      BuildPageTextRuns(std::u16string(text), face, std::nullopt, *options, std::nullopt, size), face,
      *options, size);
}

// Numbers go through the content builder's own formatter, because the result is matched as text
// and another rounding would miss.
std::string Tm(double x, double y) {
  return "1 0 0 1 " + ContentStreamBuilder::F(x) + " " + ContentStreamBuilder::F(y) + " Tm";
}

TEST(PageTextZones, TheDefaultFooterFormatIsCentredOnTheFooterLine) {
  Furniture page;
  // The first argument chooses the side: false is the footer, true the header.
  page.Options->SetTextEnabled(false, kDefault, true);
  const std::string footer = page.Footer({3, 5, 5});
  // Fresh options take the footer size from the built-in theme.
  const double footerSize = page.Options->FooterFontSize().ToPoints();
  const double width = Width(u"Page 3 of 5", PdfStandardFont::Helvetica, footerSize);
  EXPECT_NE(footer.find(Tm(306 - width / 2, 54)), std::string::npos) << footer;

  page.Options->SetRunningText(true, kDefault, u"Header");
  // The header is centred on 306 as well, at 9 pt, with its baseline 54 pt below the page top: 792
  // - 54 = 738.
  EXPECT_NE(page.Header().find(Tm(306 - Width(u"Header", PdfStandardFont::Helvetica, 9) / 2, 738)),
            std::string::npos);
  EXPECT_TRUE(page.Codes().empty());
}

TEST(PageTextZones, TokensAreExactAndFormattedInThePageStyle) {
  const PageTextNumbers numbers{4, 12, 20};
  // The page style applies to all three tokens, totals included: 4, 12 and 20 become iv, xii and
  // xx.
  EXPECT_EQ(FormatPageText(u"{page} {pages} {documentpages}", numbers, PdfPageNumberStyle::LowerRoman),
            u"iv xii xx");
  // Tokens are case-sensitive, so {Page} stays as text, while two adjacent tokens join without a
  // space.
  EXPECT_EQ(FormatPageText(u"{Page} {page}{page}", numbers, PdfPageNumberStyle::Arabic), u"{Page} 44");
}

TEST(PageTextZones, ZonesStartAndEndOnTheFrameAndSegmentsWinOverZoneTexts) {
  Furniture page;
  page.Options->SetRunningZones(false, kDefault, u"A", std::nullopt, u"B");
  const std::string zones = page.Footer();
  EXPECT_NE(zones.find(Tm(72, 54)), std::string::npos) << zones;
  const double footerSize = page.Options->FooterFontSize().ToPoints();
  // The right zone ends at the frame edge, so it starts at 540 less its own width.
  EXPECT_NE(zones.find(Tm(540 - Width(u"B", PdfStandardFont::Helvetica, footerSize), 54)), std::string::npos)
      << zones;
  // A centred zone of no width would start exactly at 306, so this shows that the unset centre
  // zone draws nothing.
  EXPECT_EQ(zones.find(Tm(306, 54)), std::string::npos);

  // A and B are still set on the options. Only the left zone gets a segment, yet B on the right
  // disappears too, so segments replace the zone texts as a whole.
  page.Options->SetRunningZoneSegments(
      false, kDefault,
      PdfFooterSegmentList{std::make_shared<PdfFooterSegment>(PdfFooterSegmentKind::Text, u"S")},
      std::nullopt, std::nullopt);
  const std::string segments = page.Footer();
  // Text is shown as hex character codes: 53 is S and 42 is B.
  EXPECT_NE(segments.find("<53> Tj"), std::string::npos) << segments;
  EXPECT_EQ(segments.find("<42> Tj"), std::string::npos) << segments;
}

TEST(PageTextZones, GroupsBeyondTheFrameOrThePageAreReportedAndDrawnWhereTheyFall) {
  // Courier 10 pt: 6 pt a letter.
  struct Case {
    std::size_t Letters;
    double Start;
    std::size_t Findings;
  };
  // The frame is 468 pt wide. 84 letters take 504 and start at 306 - 252 = 54, outside the frame
  // but on the page. 117 take 702 and start at -45, off the page as well. 78 take exactly 468 and
  // fit without a finding.
  for (const Case& c : {Case{84, 54, 1}, Case{117, -45, 2}, Case{78, 72, 0}}) {
    Furniture page;
    page.Options->SetFooterFont(PdfStandardFont::Courier);
    page.Options->SetFooterFontSize(core::OfficeLength::FromPoints(10));
    page.Options->SetRunningZones(false, kDefault, std::nullopt, std::u16string(c.Letters, u'x'),
                                  std::nullopt);
    const std::string footer = page.Footer();
    RunningShapePaintCache shapes;
    ValidateHeaderFooterGroupLayouts(*page.Options, 1, false, {1, 1, 1}, {}, {}, shapes);
    EXPECT_NE(footer.find(Tm(c.Start, 54)), std::string::npos) << footer;
    const auto codes = page.Codes();
    ASSERT_EQ(codes.size(), c.Findings) << c.Letters;
    // The page-bounds finding comes before the frame finding, so the overflow is the last entry in
    // both cases below.
    if (c.Findings == 2) {
      EXPECT_EQ(
          codes[0],
          "header-footer-page-bounds-clipped: Footer text extends beyond the physical page bounds and may be "
          "clipped by the PDF page.");
    }
    if (c.Findings > 0) {
      EXPECT_EQ(codes.back(),
                "header-footer-content-overflow: Footer zone content exceeds the page content frame and was "
                "preserved as authored.");
    }
  }
}

TEST(PageTextZones, ZonesCloserThanTwoPointsOverlap) {
  // Courier 10 pt zones of 60 pt: the left one ends at 132, the centre one
  // starts 1.5 or 2 pt later as the frame narrows.
  for (const auto& [rightMargin, overlaps] : {std::pair{357.0, true}, std::pair{356.0, false}}) {
    Furniture page;
    const core::OfficeLength inch(core::OfficeLength::kEmuPerInch);
    page.Options->SetMargins(PdfPageMargins(inch, inch, core::OfficeLength::FromPoints(rightMargin), inch));
    page.Options->SetHeaderFont(PdfStandardFont::Courier);
    page.Options->SetHeaderFontSize(core::OfficeLength::FromPoints(10));
    page.Options->SetRunningZones(true, kDefault, std::u16string(10, u'x'), std::u16string(10, u'y'),
                                  std::nullopt);
    RunningShapePaintCache shapes;
    ValidateHeaderFooterGroupLayouts(*page.Options, 1, true, {1, 1, 1}, {}, {}, shapes);
    const auto codes = page.Codes();
    EXPECT_EQ(codes.size(), overlaps ? 1u : 0u) << rightMargin;
    // The size check above does not stop the test, so this guard keeps codes[0] from reading an
    // empty list.
    if (overlaps && !codes.empty()) {
      EXPECT_EQ(codes[0], "header-footer-zone-overlap: Header zones overlap and were preserved as authored.");
    }
  }
}

}  // namespace
}  // namespace page_text_zones_test
}  // namespace marlune::pdf
