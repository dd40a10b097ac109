/*
 * Checks that the model's small records behave as values: equal members give equal records and
 * equal hashes, one changed member makes them differ, and the text form lists the members in a
 * fixed order. A shared helper takes a record, its twin and a different one, and the tests supply
 * such triples. The special cases are numbers that compare unusually, shared data compared by
 * content or by identity, and members left out of a comparison on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "pdf/model/images/PreparedImage.h"
#include "pdf/model/options/PdfComplianceMetadata.h"
#include "pdf/model/options/PdfResourcePolicy.h"
#include "pdf/model/options/PdfViewerPreferencesOptions.h"
#include "pdf/model/report/PdfConversionWarningIdentity.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"
#include "pdf/model/running/PdfPageLabelRange.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "pdf/model/text/PdfInlineElement.h"

// The model's value records: equal by their members, hashed by the same
// members, and written as "Name { Member = value, ... }" in their order.
namespace marlune::pdf {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record equal to its twin (also in hash), unequal to the other.
template <typename Record>
void ExpectValueRecord(const Record& record, const Record& twin, const Record& other) {
  EXPECT_TRUE(record == twin);
  // Equal records have to hash alike, or a hashed container would fail to find them. The hash of
  // the unequal record is not checked, since two different records may share one.
  EXPECT_EQ(std::hash<Record>{}(record), std::hash<Record>{}(twin));
  EXPECT_FALSE(record == other);
}

// Scales the length of one point, so Points(10) is ten points and fractions such as 595.5 can be
// given too.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

TEST(PdfValueRecords, InkBandsCompareTheirNumbersWithNaNEqual) {
  const core::OfficeColor red(255, 0, 0);
  using Band = PdfInlineRule::InkBand;
  // Under the language's own comparison a NaN is unequal even to itself, and the band would not
  // equal its twin. The record treats two NaN offsets as equal, and its hash has to follow.
  ExpectValueRecord(Band{1.5, red, kNaN}, Band{1.5, red, kNaN}, Band{1.5, red, 0});
  // Zero and negative zero compare equal but have different bits, so a hash over the raw bits
  // would break the rule that equal records hash alike.
  ExpectValueRecord(Band{0.0, red, 2}, Band{-0.0, red, 2}, Band{0.0, core::OfficeColor(0, 0, 255), 2});
  EXPECT_EQ((Band{0.5, red, -2}.ToString()),
            "InkBand { Thickness = 0.5, Color = #FF0000, BaselineOffset = -2 }");
  // Values that are not finite are written as words, NaN and Infinity.
  EXPECT_EQ((Band{kNaN, red, INFINITY}.ToString()),
            "InkBand { Thickness = NaN, Color = #FF0000, BaselineOffset = Infinity }");
}

TEST(PdfValueRecords, LayoutDiagnosticsAndRegions) {
  PdfLayoutDiagnostic clipped(PdfLayoutDiagnosticKind::ClippedContent, "Cell", "cut");
  clipped.X = Points(10);
  PdfLayoutDiagnostic twin = clipped;
  PdfLayoutDiagnostic moved = clipped;
  // Only the position changes, by one point, which is enough to make it another diagnostic.
  moved.X = Points(11);
  ExpectValueRecord(clipped, twin, moved);
  EXPECT_FALSE(clipped == PdfLayoutDiagnostic(PdfLayoutDiagnosticKind::Overflow, "Cell", "cut"));

  const PdfLayoutRegion region(2, 10, 20.5, 100, 14.25);
  ExpectValueRecord(region, PdfLayoutRegion(2, 10, 20.5, 100, 14.25),
                    PdfLayoutRegion(3, 10, 20.5, 100, 14.25));
  // Whole numbers are written without a decimal point and fractions with only the digits they
  // need: 10, 20.5, 14.25.
  EXPECT_EQ(region.ToString(),
            "PdfLayoutRegion { PageNumber = 2, X = 10, Y = 20.5, Width = 100, Height = 14.25 }");
}

TEST(PdfValueRecords, PageRangesAndLabelRanges) {
  ExpectValueRecord(PdfPrintPageRange(2, 4), PdfPrintPageRange(2, 4), PdfPrintPageRange(2, 5));
  // A range may start and end on the same page.
  EXPECT_EQ(PdfPrintPageRange(3, 3).ToString(),
            "PdfPrintPageRange { StartPageNumber = 3, EndPageNumber = 3 }");

  // The prefix is the last constructor argument but the first member in the text form, so the
  // written order can't be read off the constructor.
  const PdfPageLabelRange roman(1, PdfPageNumberStyle::LowerRoman, 1, u"A-");
  ExpectValueRecord(roman, PdfPageLabelRange(1, PdfPageNumberStyle::LowerRoman, 1, u"A-"),
                    PdfPageLabelRange(1, PdfPageNumberStyle::LowerRoman, 1));
  EXPECT_EQ(roman.ToString(),
            "PdfPageLabelRange { Prefix = A-, StartPageNumber = 1, Style = LowerRoman, StartNumber = 1 }");
  // With no prefix given, its name is still written and nothing follows the equals sign.
  EXPECT_EQ(PdfPageLabelRange(4, PdfPageNumberStyle::Arabic, 7).ToString(),
            "PdfPageLabelRange { Prefix = , StartPageNumber = 4, Style = Arabic, StartNumber = 7 }");
}

TEST(PdfValueRecords, RunningContentValues) {
  const PdfFooterSegment page(PdfFooterSegmentKind::PageNumber, std::nullopt);
  ExpectValueRecord(page, PdfFooterSegment(PdfFooterSegmentKind::PageNumber, std::nullopt),
                    PdfFooterSegment(PdfFooterSegmentKind::TotalPages, std::nullopt));
  // The text is written as it is, so its trailing blank stands before the comma. The missing
  // styled run leaves its place empty.
  EXPECT_EQ(PdfFooterSegment(PdfFooterSegmentKind::Text, u"Sayfa ").ToString(),
            "PdfFooterSegment { Text = Sayfa , StyledRun = , Kind = Text }");

  // Only two members are set, so the text form below also pins the defaults: the page counts start
  // at 1 and the lengths at 0.
  PdfRunningContentContext context;
  context.PageNumber = 2;
  context.PageWidth = Points(595.5);
  PdfRunningContentContext other = context;
  other.SectionPages = 3;
  ExpectValueRecord(context, PdfRunningContentContext(context), other);
  EXPECT_EQ(
      context.ToString(),
      "PdfRunningContentContext { PageNumber = 2, TotalPages = 1, PhysicalPageNumber = 1, DocumentPages = 1, "
      "VariantPageNumber = 1, SectionPages = 1, PageNumberStyle = Arabic, ContentWidth = 0, "
      "PageWidth = 595.5, PageHeight = 0 }");
}

TEST(PdfValueRecords, OptionRecords) {
  PdfResourcePolicy offline;
  // This one switch is the only difference from the default policy, so it alone must make the
  // records unequal.
  offline.AllowInstalledFonts = false;
  ExpectValueRecord(offline, PdfResourcePolicy(offline), PdfResourcePolicy::CreateDefault());
  EXPECT_EQ(offline.ToString(),
            "PdfResourcePolicy { AllowInstalledFonts = False, AllowDeclaredFonts = True }");

  const PdfElectronicInvoiceMetadata invoice;
  // The other record has the same file name as the default one and differs only in its conformance
  // level.
  ExpectValueRecord(invoice, PdfElectronicInvoiceMetadata{},
                    PdfElectronicInvoiceMetadata{u"factur-x.xml", u"EN 16931"});
  EXPECT_EQ(invoice.ToString(),
            "PdfElectronicInvoiceMetadata { DocumentFileName = factur-x.xml, ConformanceLevel = BASIC }");

  const PdfXProductionMetadata stamped = PdfXProductionMetadata::StampedNow();
  // Copied from one stamp instead of calling StampedNow again, so the one-second shift is the only
  // difference and the test doesn't depend on the clock.
  PdfXProductionMetadata later = stamped;
  later.ModifiedAt += std::chrono::seconds(1);
  ExpectValueRecord(stamped, PdfXProductionMetadata(stamped), later);
}

TEST(PdfValueRecords, PreparedImagesCompareBytesByContentAndObjectsByIdentity) {
  PreparedImage image;
  image.Data = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  image.Info = core::images::OfficeImageInfo(core::images::OfficeImageFormat::Png, 2, 1, 96, 96);
  image.SourceFormat = core::images::OfficeImageFormat::Bmp;
  image.Normalized = true;
  PreparedImage copied = image;
  // The same three bytes in a new buffer: the pointers differ, so the records are equal only if
  // the contents are compared.
  copied.Data = std::make_shared<const std::vector<std::uint8_t>>(*image.Data);
  PreparedImage streamed = image;
  // The bytes are still shared with the first image; the added stream object alone makes this
  // record different.
  streamed.ImageStream = std::make_shared<const PdfWriter::PdfImageStream>();
  ExpectValueRecord(image, copied, streamed);
  PreparedImage wider = image;
  wider.Info = core::images::OfficeImageInfo(core::images::OfficeImageFormat::Png, 3, 1, 96, 96);
  EXPECT_FALSE(image == wider);
  // Bytes are written as a count and nested objects by their type name, which keeps large image
  // data out of the text. The absent drawing is left empty.
  EXPECT_EQ(
      streamed.ToString(),
      "PreparedImage { Data = [3 bytes], Info = OfficeImageInfo, ImageStream = PdfImageStream, Drawing = , "
      "SourceFormat = " +
          std::string(core::images::FormatName(core::images::OfficeImageFormat::Bmp)) +
          ", Normalized = True }");
}

// The twin carries an extra detail and is still the same identity, so details take part in neither
// comparison nor hash. Severity does count: the third warning differs in nothing else.
TEST(PdfValueRecords, WarningIdentitiesHashAsTheyCompare) {
  const PdfConversionWarning warning("S", {}, std::nullopt, PdfConversionWarningSeverity::Warning, "m", "L",
                                     "C");
  const PdfConversionWarning twin("S", {{"extra", "detail"}}, std::nullopt,
                                  PdfConversionWarningSeverity::Warning, "m", "L", "C");
  const PdfConversionWarning other("S", {}, std::nullopt, PdfConversionWarningSeverity::Error, "m", "L", "C");
  ExpectValueRecord(PdfConversionWarningIdentity(warning), PdfConversionWarningIdentity(twin),
                    PdfConversionWarningIdentity(other));
}

}  // namespace
}  // namespace marlune::pdf
