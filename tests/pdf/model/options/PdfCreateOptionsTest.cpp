/*
 * Checks the general settings of PdfCreateOptions: defaults with and without a theme, range checks
 * in setters, the later checks in Validate and Clone, and running headers and footers by variant
 * and page. Setters refuse bad values at once, while public fields such as Language and
 * FileVersion take a value unchecked and are judged when Validate or Clone runs. Header and footer
 * state is one store keyed by side and variant, reached through keyed accessors, named ones and
 * page queries. Most tests begin with theme defaults off so that the fixed values show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../../PdfTestSupport.h"
#include "../../images/ImageTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfHeaderFooterImage.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentOutOfRangeError;
using namespace marlune::pdf;
using pdftest::ExpectError;
using pdftest::Pt;

namespace {

// With theme defaults on, unset margins, sizes and colours come from the theme, so fixed values
// such as the 72 point margin would not be seen.
PdfCreateOptions Fresh() {
  PdfCreateOptions options;
  options.UseThemeDefaults = false;
  return options;
}

}  // namespace

TEST(PdfCreateOptions, DefaultsWithThemeDefaultsOff) {
  const PdfCreateOptions o = Fresh();
  EXPECT_EQ(o.PageWidth(), Pt(612));
  EXPECT_EQ(o.PageHeight(), Pt(792));
  for (const auto margin : {o.MarginLeft(), o.MarginTop(), o.MarginRight(), o.MarginBottom()}) {
    EXPECT_EQ(margin, Pt(72));
  }
  EXPECT_EQ(o.DefaultFont(), PdfStandardFont::Helvetica);
  EXPECT_EQ(o.DefaultFontSize(), Pt(11));
  EXPECT_EQ(o.HeaderFontSize(), Pt(9));
  EXPECT_EQ(o.FooterFontSize(), Pt(9));
  EXPECT_EQ(o.HeaderAlign(), PdfAlign::Center);
  EXPECT_EQ(o.FooterAlign(), PdfAlign::Center);
  EXPECT_EQ(o.HeaderOffset(), Pt(18));
  EXPECT_EQ(o.FooterOffset(), Pt(18));
  EXPECT_EQ(o.Format(false, PdfRunningContentVariant::Default), u"Page {page} of {pages}");
  EXPECT_EQ(o.PageNumberStart(), 1);
  EXPECT_EQ(o.PageNumberStyle, PdfPageNumberStyle::Arabic);
  EXPECT_TRUE(o.CompressContentStreams());
  EXPECT_EQ(o.ObjectSerializationMode(), PdfObjectSerializationMode::Buffered);
  EXPECT_EQ(o.ObjectBufferMemoryLimitBytes(), 16 * 1024 * 1024);
  EXPECT_EQ(o.PageContentMemoryLimitBytes(), 4 * 1024 * 1024);
  EXPECT_EQ(o.MaxEmbeddedFileBytes(), 128LL * 1024 * 1024);
  EXPECT_EQ(o.MaxTotalEmbeddedFileBytes(), 256LL * 1024 * 1024);
  EXPECT_EQ(o.OutlineExpansionLevel(), 2'147'483'647);
  EXPECT_EQ(o.DiagnosticsSource(), "Vantrelox.Pdf");
  EXPECT_EQ(o.TextShapingMode(), marlune::core::text::PdfTextShapingMode::OpenTypeShaping);
  EXPECT_FALSE(o.DefaultTextColor().has_value());
  EXPECT_FALSE(o.BackgroundColor().has_value());
  EXPECT_NO_THROW(o.Validate(false));

  // A fresh object keeps theme defaults on: margins come from the theme.
  const PdfCreateOptions themed;
  EXPECT_NE(themed.MarginLeft(), Pt(72));
  EXPECT_TRUE(themed.BackgroundColor().has_value());
}

TEST(PdfCreateOptions, ThemeDefaultsReadTheTheme) {
  PdfCreateOptions o;
  EXPECT_EQ(o.MarginTop(), Pt(64));
  EXPECT_EQ(o.MarginRight(), Pt(64));
  EXPECT_EQ(o.MarginBottom(), Pt(56));
  EXPECT_EQ(o.MarginLeft(), Pt(64));
  EXPECT_EQ(o.DefaultFontSize(), Pt(11));
  EXPECT_EQ(o.FooterFontSize(), Pt(8.5));
  EXPECT_EQ(o.DefaultTextColor()->ToRgbHex(), "1B2433");
  EXPECT_EQ(o.EffectiveFooterTextColor()->ToRgbHex(), "5B6575");
  EXPECT_EQ(o.BackgroundColor()->ToRgbHex(), "FFFFFF");

  // No margin was set by hand, so the getters follow the theme in force: swapping it changes the
  // left margin from 64 to 72 with no other call.
  o.Theme = marlune::core::OfficeTheme::Classic();
  EXPECT_EQ(o.MarginTop(), Pt(72));
  EXPECT_EQ(o.MarginRight(), Pt(72));
  EXPECT_EQ(o.MarginBottom(), Pt(64));
  EXPECT_EQ(o.MarginLeft(), Pt(72));
  EXPECT_EQ(o.DefaultTextColor()->ToRgbHex(), "1F1F1F");
  EXPECT_EQ(o.Clone()->Theme, o.Theme);

  // Classic has 72 on three sides but 64 at the bottom, so the bottom margin is what shows that
  // the snapshot, made with false, holds the fixed defaults and not the theme's. The missing text
  // colour says the same.
  const auto snapshot = o.CreateDocumentSnapshot(false);
  for (const auto margin :
       {snapshot->MarginTop(), snapshot->MarginRight(), snapshot->MarginBottom(), snapshot->MarginLeft()}) {
    EXPECT_EQ(margin, Pt(72));
  }
  EXPECT_FALSE(snapshot->DefaultTextColor());
}

TEST(PdfCreateOptions, SetterChecks) {
  PdfCreateOptions o = Fresh();
  // Each row pairs a refused call with the parameter name and message for its error. The lambdas
  // capture o by reference, so the whole table acts on one object, and a value stored before its
  // check would still be there for the reads at the end.
  struct Case {
    std::function<void()> set;
    std::string param;
    std::string message;
  };
  // Enum rows cast a number that has no enumerator. The page mode message lists six names and 6 is
  // refused, while text alignment refuses 0, so its names do not start at zero. The two memory
  // limits are tried with -1, the page, output and attachment limits with 0, which is already too
  // small for them.
  const Case outOfRange[] = {
      {[&] { o.SetObjectSerializationMode(static_cast<PdfObjectSerializationMode>(2)); },
       "ObjectSerializationMode", "PDF object serialization mode must be Buffered or ForwardOnly."},
      {[&] { o.SetObjectBufferMemoryLimitBytes(-1); }, "ObjectBufferMemoryLimitBytes",
       "PDF object-buffer memory limit cannot be negative."},
      {[&] { o.SetPageContentMemoryLimitBytes(-1); }, "PageContentMemoryLimitBytes",
       "PDF page-content memory limit cannot be negative."},
      {[&] { o.SetMaxGeneratedPages(0); }, "MaxGeneratedPages", ""},
      {[&] { o.SetMaxGeneratedOutputBytes(0); }, "MaxGeneratedOutputBytes", ""},
      {[&] { o.SetMaxEmbeddedFileBytes(0); }, "MaxEmbeddedFileBytes",
       "The attachment byte limit must be positive."},
      {[&] { o.SetMaxTotalEmbeddedFileBytes(0); }, "MaxTotalEmbeddedFileBytes",
       "The attachment byte limit must be positive."},
      {[&] { o.SetCatalogPageMode(static_cast<PdfCatalogPageMode>(6)); }, "CatalogPageMode",
       "PDF catalog page mode must be UseNone, UseOutlines, UseThumbs, FullScreen, UseOC, or "
       "UseAttachments."},
      {[&] { o.SetCatalogPageLayout(static_cast<PdfCatalogPageLayout>(6)); }, "CatalogPageLayout",
       "PDF catalog page layout must be SinglePage, OneColumn, TwoColumnLeft, TwoColumnRight, TwoPageLeft, "
       "or "
       "TwoPageRight."},
      {[&] { o.SetAcroFormDefaultTextAlignment(static_cast<PdfFormFieldTextAlignment>(0)); },
       "AcroFormDefaultTextAlignment", "PDF form field text alignment must be Left, Center, or Right."},
      {[&] { o.SetOutlineExpansionLevel(-1); }, "value", "PDF outline expansion level must be non-negative."},
      {[&] { o.SetTrappingStatus(static_cast<PdfTrappingStatus>(3)); }, "TrappingStatus",
       "PDF trapping status must be Unknown, False, or True."},
      {[&] { o.SetPdfXRenderingIntent(4); }, "PdfXRenderingIntent",
       "PDF/X rendering intent is outside the supported ICC rendering intents."},
      {[&] { o.SetDefaultFont(static_cast<PdfStandardFont>(12)); }, "DefaultFont",
       "PDF default font must be one of the supported standard PDF fonts."},
      {[&] { o.SetHeaderFont(static_cast<PdfStandardFont>(12)); }, "HeaderFont",
       "PDF header font must be one of the supported standard PDF fonts."},
      {[&] { o.SetFooterFont(static_cast<PdfStandardFont>(12)); }, "FooterFont",
       "PDF footer font must be one of the supported standard PDF fonts."},
      {[&] { o.SetPageNumberStart(0); }, "PageNumberStart",
       "PDF page number start must be a positive value."},
      {[&] { o.SetPageSize(PdfPageSize()); }, "PageSize",
       "Parameter 'PageSize' must be a finite positive number."},
      {[&] { o.SetTextShapingMode(static_cast<marlune::core::text::PdfTextShapingMode>(3)); }, "value",
       "Unsupported PDF text shaping mode."},
      {[&] { o.SetPageStartParity(static_cast<PdfPageParity>(2)); }, "value", ""},
  };
  for (const Case& c : outOfRange) ExpectError<ArgumentOutOfRangeError>(c.set, c.param, c.message);
  // These settings throw ArgumentError and are not held to the out-of-range type, hence a table of
  // their own. Justify is a real enumerator but is not accepted for headers and footers.
  const Case argument[] = {
      {[&] { o.SetHeaderAlign(PdfAlign::Justify); }, "HeaderAlign",
       "PDF header alignment must be Left, Center, Right, Start, or End."},
      {[&] { o.SetFooterAlign(PdfAlign::Justify); }, "FooterAlign",
       "PDF footer alignment must be Left, Center, Right, Start, or End."},
      {[&] { o.SetHeaderFontFamily(u" "); }, "HeaderFontFamily",
       "Parameter 'HeaderFontFamily' cannot be empty or whitespace."},
      {[&] { o.SetFooterFontFamily(u""); }, "FooterFontFamily",
       "Parameter 'FooterFontFamily' cannot be empty or whitespace."},
  };
  for (const Case& c : argument) ExpectError<ArgumentError>(c.set, c.param, c.message);

  // Start and End are accepted but stored as Left and Right, so code that reads the alignment back
  // sees the resolved side.
  o.SetHeaderAlign(PdfAlign::Start);
  EXPECT_EQ(o.HeaderAlign(), PdfAlign::Left);
  o.SetFooterAlign(PdfAlign::End);
  EXPECT_EQ(o.FooterAlign(), PdfAlign::Right);
  o.SetHeaderFontFamily(u"  Arial ");
  EXPECT_EQ(o.HeaderFontFamily(), u"Arial");
  // Refused values left every field unchanged.
  EXPECT_EQ(o.PageNumberStart(), 1);
  EXPECT_EQ(o.OutlineExpansionLevel(), 2'147'483'647);
}

TEST(PdfCreateOptions, ValidateMarginsOffsetsAndTexts) {
  struct Case {
    std::function<void(PdfCreateOptions&)> set;
    bool allowNegative;
    std::string message;  // empty: passes
  };
  // On a 612 by 792 page, side margins of 300 and 312 leave a width of 0, which fails, while 300
  // and 311.9 leave 0.1, which passes; 400 and 392 leave no height. U+0085 is a control character
  // above the ASCII range, so a check for codes below 0x20 would miss it.
  const Case cases[] = {
      {[](auto& o) { o.SetMargins(PdfPageMargins(Pt(300), Pt(72), Pt(312), Pt(72))); }, false,
       "PDF margins must leave a positive content width."},
      {[](auto& o) { o.SetMargins(PdfPageMargins(Pt(300), Pt(72), Pt(311.9), Pt(72))); }, false, ""},
      {[](auto& o) { o.SetMargins(PdfPageMargins(Pt(72), Pt(400), Pt(72), Pt(392))); }, false,
       "PDF margins must leave a positive content height."},
      {[](auto& o) { o.SetHeaderOffset(Pt(80)); }, false, ""},
      {[](auto& o) {
         // 80 exceeds the 72 point top margin, but that is an error only with header content,
         // which SetRunningText switches on; the row before sets the offset alone and passes.
         o.SetHeaderOffset(Pt(80));
         o.SetRunningText(true, PdfRunningContentVariant::Default, u"Title");
       },
       false, "PDF header offset must not exceed the top margin when header content is enabled."},
      {[](auto& o) {
         // Text for the first page alone is enough to make the footer offset count.
         o.SetFooterOffset(Pt(80));
         o.SetRunningText(false, PdfRunningContentVariant::FirstPage, u"First");
       },
       false, "PDF footer offset must not exceed the bottom margin when footer content is enabled."},
      {[](auto& o) { o.SetFormat(true, PdfRunningContentVariant::EvenPages, std::nullopt); }, false,
       "PDF even-page header format cannot be null."},
      {[](auto& o) { o.Language = u" "; }, false, "PDF document language cannot be empty or whitespace."},
      {[](auto& o) { o.Language = u"tr\u0085"; }, false,
       "PDF document language cannot contain control characters."},
      {[](auto& o) { o.CatalogUriBase = u"page2"; }, false, "PDF catalog URI base must be an absolute URI."},
      {[](auto& o) { o.CatalogUriBase = u"https://example.com/"; }, false, ""},
      {[](auto& o) { o.PageLabelPrefix = u" "; }, false,
       "PDF page-label prefix cannot be empty or whitespace."},
      {[](auto& o) { o.PageNumberStyle = static_cast<PdfPageNumberStyle>(5); }, false,
       "PDF page number style must be Arabic, LowerRoman, UpperRoman, LowerLetter, or UpperLetter."},
      {[](auto& o) { o.SetDefaultFontSize(marlune::core::OfficeLength()); }, false,
       "PDF default font size must be a positive finite value."},
  };
  for (const Case& c : cases) {
    // Each row gets new options, since a bad value stays in force and would spoil the rows after
    // it.
    PdfCreateOptions o = Fresh();
    c.set(o);
    if (c.message.empty()) {
      EXPECT_NO_THROW(o.Validate(c.allowNegative));
    } else {
      // Validate reports a problem by throwing, so a row must break one rule alone for its message
      // to be the one seen. An error of an unrelated type is not caught here and fails the test.
      try {
        o.Validate(c.allowNegative);
        ADD_FAILURE() << "no error: " << c.message;
      } catch (const ArgumentError& error) {
        EXPECT_EQ(error.what(), c.message);
      }
    }
  }
}

TEST(PdfCreateOptions, CloneKeepsMarksCountersAndRefusesBadValues) {
  PdfCreateOptions o = Fresh();
  o.SetDefaultFontSize(Pt(12));
  o.SetPageNumberStart(5);
  o.SetCompressContentStreams(false);
  o.ConfigureViewerPreferences(
      [](PdfViewerPreferencesOptions& p) { p.SetDirection(PdfViewerDirection::RightToLeft); });
  o.SetRunningText(false, PdfRunningContentVariant::Default, u"Sayfa {page}");
  const auto clone = o.Clone();
  // The font revision is carried over from the source, while the measurement revision is held to a
  // fixed 1 and not compared with the source's.
  EXPECT_EQ(clone->FontConfigurationRevision(), o.FontConfigurationRevision());
  EXPECT_EQ(clone->MeasurementRevision(), 1);
  // Whether a value was set by hand is kept apart from the value itself; a clone that dropped the
  // mark would pass a chosen setting off as a default.
  EXPECT_TRUE(clone->HasExplicitPageNumberStart());
  EXPECT_TRUE(clone->HasExplicitCompressContentStreams());
  EXPECT_EQ(clone->PageNumberStart(), 5);
  EXPECT_EQ(clone->Format(false, PdfRunningContentVariant::Default), u"Sayfa {page}");
  EXPECT_TRUE(clone->HasFooterContent());
  EXPECT_EQ(clone->ViewerPreferencesSnapshot()->Direction(), PdfViewerDirection::RightToLeft);
  // Independent copies.
  clone->ConfigureViewerPreferences(
      [](PdfViewerPreferencesOptions& p) { p.SetDirection(PdfViewerDirection::LeftToRight); });
  EXPECT_EQ(o.ViewerPreferencesSnapshot()->Direction(), PdfViewerDirection::RightToLeft);

  // FileVersion is a public field, so a bad value goes in unnoticed and Clone is where it is
  // refused. This has to come last for o, which cannot be cloned from here on.
  o.FileVersion = static_cast<PdfFileVersion>(5);
  ExpectError<ArgumentOutOfRangeError>([&] { o.Clone(); }, "FileVersion",
                                       "PDF file version must be Pdf14, Pdf15, Pdf16, Pdf17, or Pdf20.");

  const PdfCreateOptions themed;
  // Taking a snapshot leaves the source alone: the snapshot has the fixed 72 point margin, and the
  // source goes on reading its own from the theme.
  const auto snapshot = themed.CreateDocumentSnapshot(false);
  EXPECT_EQ(snapshot->MarginLeft(), Pt(72));
  EXPECT_NE(themed.MarginLeft(), Pt(72));
}

TEST(PdfCreateOptions, RunningVariantsAndContent) {
  PdfCreateOptions o = Fresh();
  EXPECT_FALSE(o.HasHeaderContent());
  // Fresh options already hold a footer format, but the text switch is off, and that decides.
  EXPECT_FALSE(o.HasFooterContent());
  EXPECT_FALSE(o.HasFooterContentForPage(1));

  o.SetRunningText(false, PdfRunningContentVariant::Default, u"Page {page} of {pages}");
  EXPECT_TRUE(o.HasFooterContent());
  // Empty text still counts as content: the switch set by SetRunningText decides, not the length
  // of the text.
  o.SetRunningText(false, PdfRunningContentVariant::Default, u"");
  EXPECT_TRUE(o.HasFooterContent());

  EXPECT_EQ(o.VariantForPage(1), PdfRunningContentVariant::Default);
  // First-page text turns on DifferentFirstPage as a side effect; without that flag page 1 keeps
  // using the default variant, as the check before shows.
  o.SetRunningText(true, PdfRunningContentVariant::FirstPage, u"First");
  EXPECT_TRUE(o.DifferentFirstPage);
  EXPECT_EQ(o.VariantForPage(1), PdfRunningContentVariant::FirstPage);

  PdfCreateOptions parity = Fresh();
  parity.DifferentOddAndEvenPages = true;
  parity.VariantByPageNumberParity = true;
  // 0 and -2 are even numbers, but they are not positive page numbers, so parity is not applied
  // and the default variant is given.
  EXPECT_EQ(parity.VariantForPage(0), PdfRunningContentVariant::Default);
  EXPECT_EQ(parity.VariantForPage(-2), PdfRunningContentVariant::Default);
  // By parity, the second number, 2, picks the variant, and 2 is even. Once a different first page
  // is asked for, the first number is used instead, as 1 is what selects the first-page variant.
  EXPECT_EQ(parity.GetHeaderFooterVariantPageNumber(1, 2), 2);
  EXPECT_EQ(parity.VariantForPage(parity.GetHeaderFooterVariantPageNumber(1, 2)),
            PdfRunningContentVariant::EvenPages);
  parity.DifferentFirstPage = true;
  EXPECT_EQ(parity.GetHeaderFooterVariantPageNumber(1, 2), 1);

  ExpectError<ArgumentError>(
      [&] {
        o.SetRunningZones(true, PdfRunningContentVariant::Default, std::nullopt, std::nullopt, std::nullopt);
      },
      "left", "At least one PDF header/footer zone must contain text.");
  // Empty text in a zone is refused while a single space is accepted below, so the check is on
  // length and not on blankness.
  ExpectError<ArgumentError>(
      [&] { o.SetRunningZones(true, PdfRunningContentVariant::Default, u"", std::nullopt, std::nullopt); },
      "left", "PDF header/footer zone text cannot be empty.");
  o.SetRunningZones(true, PdfRunningContentVariant::Default, u" ", std::nullopt, std::nullopt);
  EXPECT_TRUE(o.HasHeaderContent());

  auto content = std::make_shared<const PdfRunningContent>(
      [](const PdfRunningContentContext&) { return PdfBlockList(); }, 10, 4, true);
  // Like text for a variant, running content for even pages turns on its flag,
  // DifferentOddAndEvenPages. It is counted apart from text, though: the footer content queries
  // for page 2 stay false, and HasAnyRunningContent is the one that sees it.
  o.SetRunningContent(content, false, PdfRunningContentVariant::EvenPages);
  EXPECT_TRUE(o.DifferentOddAndEvenPages);
  EXPECT_TRUE(o.HasAnyRunningContent());
  EXPECT_FALSE(o.HasFooterContentForPage(2));
  EXPECT_FALSE(o.HasFooterTextContentForPage(2));
  // The flag is read back through the options and not through the content variable, which points
  // to a const object. Page 2 leads to the even-page variant set above.
  o.RetainRunningContentTextProjection(false, PdfRunningContentVariant::EvenPages);
  EXPECT_TRUE(o.GetRunningContentForPage(2, false)->RetainTextProjection());
  ExpectError<ArgumentOutOfRangeError>(
      [] { PdfRunningContent([](const PdfRunningContentContext&) { return PdfBlockList(); }, -1, 0, true); },
      "distanceFromEdge", "Parameter 'distanceFromEdge' must be a finite non-negative number.");
}

TEST(PdfCreateOptions, HeaderAndFooterPicturesCountAsContentButNotAsText) {
  PdfCreateOptions o = Fresh();
  imagetest::fx::PngSpec pixel;
  pixel.Samples = {1, 2, 3};
  const PdfHeaderFooterImage logo(imagetest::Shared(imagetest::fx::Png(pixel)), Pt(30), Pt(10),
                                  PdfAlign::Left, std::make_shared<PdfImageStyle>());
  // A footer picture turns nothing on; the page has content but no text.
  o.AddRunningImage(false, PdfRunningContentVariant::Default, &logo);
  EXPECT_FALSE(o.TextEnabled(false, PdfRunningContentVariant::Default));
  EXPECT_TRUE(o.HasFooterContentForPage(1));
  EXPECT_FALSE(o.HasFooterTextContentForPage(1));
  EXPECT_EQ(o.GetImagesForPage(false, 1).size(), 1u);
  // A default header picture turns the header text on; a first-page one
  // turns on only its variant.
  o.SetTextEnabled(true, PdfRunningContentVariant::Default, false);
  o.AddRunningImage(true, PdfRunningContentVariant::Default, &logo);
  EXPECT_TRUE(o.TextEnabled(true, PdfRunningContentVariant::Default));
  o.AddRunningImage(true, PdfRunningContentVariant::FirstPage, &logo);
  EXPECT_TRUE(o.DifferentFirstPage);
  // Page 1 now uses the first-page variant, which holds one picture; the default variant's picture
  // is not added to it.
  EXPECT_EQ(o.GetImagesForPage(true, 1).size(), 1u);
  // Running content replaces the variant's pictures; copies keep them.
  o.SetRunningContent(std::make_shared<const PdfRunningContent>(
                          [](const PdfRunningContentContext&) { return PdfBlockList(); }, 10, 4, true),
                      false, PdfRunningContentVariant::Default);
  EXPECT_TRUE(o.GetImagesForPage(false, 1).empty());
  // Page 2 falls to the default header, since odd and even pages are not told apart here, and
  // finds the picture added to it. The footer's running content left the header untouched.
  EXPECT_EQ(o.Clone()->GetImagesForPage(true, 2).size(), 1u);
  ExpectError<marlune::core::ArgumentNullError>(
      [&] { o.AddRunningImage(true, PdfRunningContentVariant::Default, nullptr); }, "image");
}

TEST(PdfCreateOptions, ComplianceRecordsAreCopiedAndCountAsGroundwork) {
  PdfCreateOptions o = Fresh();
  // Fresh options count as configured without holding a record: the stamp is pending until
  // MaterializeAutomaticPdfXProductionMetadata creates it.
  EXPECT_TRUE(o.HasPdfXProductionMetadataConfiguration());
  EXPECT_FALSE(o.PdfXProductionMetadataSnapshot());
  // A clone keeps the pending mark, so a document made from it still stamps one.
  EXPECT_TRUE(o.Clone()->HasPdfXProductionMetadataConfiguration());
  o.MaterializeAutomaticPdfXProductionMetadata();
  const auto stamped = o.PdfXProductionMetadataSnapshot();
  ASSERT_TRUE(stamped);
  o.MaterializeAutomaticPdfXProductionMetadata();  // no longer pending: keeps the first stamp
  EXPECT_EQ(o.PdfXProductionMetadataSnapshot()->CreatedAt, stamped->CreatedAt);
  EXPECT_EQ(o.Clone()->PdfXProductionMetadataSnapshot()->CreatedAt, stamped->CreatedAt);

  EXPECT_FALSE(o.ElectronicInvoiceMetadataSnapshot());
  o.SetElectronicInvoiceMetadata(PdfElectronicInvoiceMetadata{u"zugferd-invoice.xml", u"EN 16931"});
  // The snapshot is a copy, so renaming the file in it must not reach the stored record.
  auto invoice = o.ElectronicInvoiceMetadataSnapshot();
  invoice->DocumentFileName = u"changed.xml";
  EXPECT_EQ(o.ElectronicInvoiceMetadataSnapshot()->DocumentFileName, u"zugferd-invoice.xml");
  EXPECT_EQ(o.Clone()->ElectronicInvoiceMetadataSnapshot()->ConformanceLevel, u"EN 16931");
  // Invoice metadata is enough by itself to rule out encryption, before a profile is chosen. It is
  // removed on the next line so that the table tests the profile alone.
  EXPECT_TRUE(o.HasComplianceGroundworkThatProhibitsEncryption());
  o.SetElectronicInvoiceMetadata(std::nullopt);

  const struct {
    PdfComplianceProfile profile;
    bool groundwork;
  } cases[] = {{PdfComplianceProfile::None, false},   {PdfComplianceProfile::PdfUa1, false},
               {PdfComplianceProfile::PdfUa2, false}, {PdfComplianceProfile::PdfA2B, true},
               {PdfComplianceProfile::FacturX, true}, {PdfComplianceProfile::PdfX4, true}};
  // The options still hold the stamped PDF/X metadata in these rows, yet None gives false: the
  // PdfX4 profile counts as groundwork and the metadata does not. The two PDF/UA profiles leave
  // encryption open as well.
  for (const auto& c : cases) {
    o.ComplianceProfile = c.profile;
    EXPECT_EQ(o.HasComplianceGroundworkThatProhibitsEncryption(), c.groundwork)
        << static_cast<int>(c.profile);
  }
}

// Each named item reads and writes the one store the keyed accessors and
// the page queries use, with the defaults of fresh options.
TEST(PdfCreateOptions, NamedRunningItemsAreTheKeyedOnes) {
  using V = PdfRunningContentVariant;
  using FormatGetter = const std::optional<std::u16string>& (PdfCreateOptions::*)() const;
  using FormatSetter = void (PdfCreateOptions::*)(std::optional<std::u16string>);
  using SwitchGetter = bool (PdfCreateOptions::*)() const;
  using SwitchSetter = void (PdfCreateOptions::*)(bool);
  using SegmentsGetter = const std::optional<PdfFooterSegmentList>& (PdfCreateOptions::*)() const;
  using SegmentsSetter = void (PdfCreateOptions::*)(std::optional<PdfFooterSegmentList>);
  // Member-function pointers let one loop drive six sets of named accessors. An accessor tied to
  // the wrong side or variant shows up as a failed read below.
  struct Item {
    bool header;
    V variant;
    FormatGetter format;
    FormatSetter setFormat;
    SwitchGetter enabled;
    SwitchSetter setEnabled;
    SegmentsGetter segments;
    SegmentsSetter setSegments;  // footers only
    const char16_t* defaultFormat;
    bool defaultEnabled;
  };
  using O = PdfCreateOptions;
  // Just the default footer starts with text. The two default variants start switched off and the
  // first-page and even-page ones switched on, which adds no content until DifferentFirstPage or
  // DifferentOddAndEvenPages is set.
  const Item items[] = {
      {true, V::Default, &O::HeaderFormat, &O::SetHeaderFormat, &O::HeaderTextEnabled,
       &O::SetHeaderTextEnabled, &O::HeaderSegments, nullptr, u"", false},
      {true, V::FirstPage, &O::FirstPageHeaderFormat, &O::SetFirstPageHeaderFormat,
       &O::FirstPageHeaderTextEnabled, &O::SetFirstPageHeaderTextEnabled, &O::FirstPageHeaderSegments,
       nullptr, u"", true},
      {true, V::EvenPages, &O::EvenPageHeaderFormat, &O::SetEvenPageHeaderFormat,
       &O::EvenPageHeaderTextEnabled, &O::SetEvenPageHeaderTextEnabled, &O::EvenPageHeaderSegments, nullptr,
       u"", true},
      {false, V::Default, &O::FooterFormat, &O::SetFooterFormat, &O::FooterTextEnabled,
       &O::SetFooterTextEnabled, &O::FooterSegments, &O::SetFooterSegments, u"Page {page} of {pages}", false},
      {false, V::FirstPage, &O::FirstPageFooterFormat, &O::SetFirstPageFooterFormat,
       &O::FirstPageFooterTextEnabled, &O::SetFirstPageFooterTextEnabled, &O::FirstPageFooterSegments,
       &O::SetFirstPageFooterSegments, u"", true},
      {false, V::EvenPages, &O::EvenPageFooterFormat, &O::SetEvenPageFooterFormat,
       &O::EvenPageFooterTextEnabled, &O::SetEvenPageFooterTextEnabled, &O::EvenPageFooterSegments,
       &O::SetEvenPageFooterSegments, u"", true},
  };
  // Variant page numbers 3, 1 and 2 pick the three variants.
  const auto pageOf = [](V variant) { return variant == V::Default ? 3 : variant == V::FirstPage ? 1 : 2; };
  for (const Item& item : items) {
    SCOPED_TRACE(testing::Message() << (item.header ? "header " : "footer ")
                                    << static_cast<int>(item.variant));
    // Both flags are needed, or the page queries would answer from the default variant for pages 1
    // and 2.
    PdfCreateOptions o = Fresh();
    o.DifferentFirstPage = true;
    o.DifferentOddAndEvenPages = true;
    EXPECT_EQ((o.*item.format)(), std::u16string(item.defaultFormat));
    EXPECT_EQ((o.*item.enabled)(), item.defaultEnabled);
    EXPECT_FALSE((o.*item.segments)().has_value());

    (o.*item.setFormat)(u"{page}");
    (o.*item.setEnabled)(!item.defaultEnabled);
    // Written by the named setter, read by the keyed getter; SetRunningText below goes the other
    // way, so both directions are shown to meet in the same store.
    EXPECT_EQ(o.Format(item.header, item.variant), u"{page}");
    EXPECT_EQ(o.TextEnabled(item.header, item.variant), !item.defaultEnabled);
    const int page = pageOf(item.variant);
    EXPECT_EQ(item.header ? o.GetHeaderFormatForPage(page) : o.GetFooterFormatForPage(page), u"{page}");
    // No other variant or side moved.
    for (const Item& other : items) {
      // Rows are told apart by address. The other five must keep their defaults, which would fail
      // if two names led to one place.
      if (&other == &item) continue;
      EXPECT_EQ((o.*other.format)(), std::u16string(other.defaultFormat));
      EXPECT_EQ((o.*other.enabled)(), other.defaultEnabled);
    }

    o.SetRunningText(item.header, item.variant, u"metin");
    EXPECT_EQ((o.*item.format)(), u"metin");
    // Headers have no named segment setter, so their rows stop here; calling through the null
    // member pointer would be undefined behaviour.
    if (item.setSegments == nullptr) continue;
    (o.*item.setSegments)(PdfFooterSegmentList{
        std::make_shared<const PdfFooterSegment>(PdfFooterSegmentKind::PageNumber, std::nullopt)});
    EXPECT_EQ((o.*item.segments)()->size(), 1u);
    // The page query must give the same segments as the named getter. Clearing them afterwards
    // leaves no value at all, as opposed to an empty list.
    EXPECT_EQ(o.GetFooterSegmentsForPage(page), (o.*item.segments)());
    (o.*item.setSegments)(std::nullopt);
    EXPECT_FALSE(o.Segments(false, item.variant).has_value());
  }
}
