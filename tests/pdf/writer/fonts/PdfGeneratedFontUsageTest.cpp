/*
 * Checks which font faces, form fields, pictures, annotations and structure elements the PDF
 * writer records as compliance evidence for a laid-out document. The collecting tests build pages
 * by hand, keep their content in the layout's content store and pass the layout with the document
 * options to one collecting call. A page without options of its own is recorded under the
 * document's. Font records are compared by position, so the order in which faces are found is part
 * of what is pinned. The first and last tests work below that level, on the record list and the
 * record constructors.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfWatermarks.h"
#include "pdf/writer/PdfGeneratedComplianceEvidence.h"
#include "pdf/writer/fonts/PdfGeneratedFontUsage.h"

namespace {

using namespace marlune;
using core::fonts::PdfNamedFontFace;
using pdf::PdfStandardFont;

// A record is keyed by face and options object together. The fourteen calls here leave four
// records: Times Bold for the document, Times Bold for the page, ARIAL bold, and ARIAL bold
// italic.
TEST(PdfGeneratedFontUsageTest, OneUsagePerFaceAndOptionsObject) {
  auto document = std::make_shared<pdf::PdfCreateOptions>();
  // Built exactly like the document's options, so the second Times Bold record shows that options
  // are told apart by object and not by content.
  auto page = std::make_shared<pdf::PdfCreateOptions>();
  std::vector<pdf::PdfGeneratedFontComplianceEvidence> usages;
  for (int i = 0; i < 10; ++i)
    pdf::PdfWriter::AddGeneratedFontUsage(usages, PdfStandardFont::TimesBold, document);
  pdf::PdfWriter::AddGeneratedFontUsage(usages, PdfStandardFont::TimesBold, page);
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "Arial", true, false));
  // Same key and style under another display name is the same face.
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "arial", true, false));
  pdf::PdfWriter::AddGeneratedFontUsage(usages, document, PdfNamedFontFace("ARIAL", "Arial", true, true));
  ASSERT_EQ(usages.size(), 4u);
  EXPECT_EQ(usages[0].Options, document);
  EXPECT_EQ(usages[1].Options, page);
  // A named face leaves the standard font empty, so readers must test Font before using it and
  // turn to NamedFont otherwise.
  EXPECT_FALSE(usages[2].Font);
  EXPECT_TRUE(usages[3].NamedFont->Italic());
}

// Faces come from two sources: resource names found in the page content, resolved through the
// default font of the options in force, and the faces the page lists as used. Page 1 gives Times
// Roman, Times Italic and Courier Bold, page 2 adds only Arial, page 3 repeats known faces, and
// page 4 gives Helvetica for its section, which makes five.
TEST(PdfGeneratedFontUsageTest, EvidenceNamesTheFontsThePagesWillCarry) {
  auto document = std::make_shared<pdf::PdfCreateOptions>();
  document->SetDefaultFont(PdfStandardFont::TimesRoman);
  auto section = std::make_shared<pdf::PdfCreateOptions>();
  pdf::PdfWriter::LayoutResult layout;
  layout.ContentStore = std::make_shared<pdf::PdfPageContentStore>(1 << 20);
  const PdfNamedFontFace arial("ARIAL", "Arial", false, true);
  // One page to build: its content, its own options or null for the document's, the standard faces
  // listed as used, and whether the named Arial face is listed too.
  struct PageCase {
    const char* content;
    std::shared_ptr<pdf::PdfCreateOptions> options;
    std::vector<PdfStandardFont> used;
    bool named;
  };
  // F1 and F3 name the default family's regular and italic faces; a name
  // ending at another "/" is no use; a page with its own options records
  // its faces again for them.
  const PageCase pages[] = {
      {"BT /F1 12 Tf (a) Tj /F3 12 Tf (b) Tj ET", nullptr, {PdfStandardFont::CourierBold}, false},
      {"q /F2/X 0 g Q", nullptr, {}, true},
      {"BT /F1 12 Tf (c) Tj ET", nullptr, {PdfStandardFont::CourierBold}, true},
      {"BT /F1 12 Tf (d) Tj ET", section, {}, false},
  };
  for (const auto& [content, options, used, named] : pages) {
    pdf::PdfWriter::Page page;
    page.Options = options;
    page.Content = layout.ContentStore->Store(content);
    // These faces are listed without any operator in the content selecting them, so Courier Bold
    // can reach the evidence only through this list.
    for (const auto face : used) page.UsedFonts.Add(face);
    if (named) page.UsedNamedFonts.push_back(arial);
    layout.Pages.push_back(std::move(page));
  }
  const auto evidence = pdf::PdfWriter::CollectGeneratedComplianceEvidence(layout, document);
  ASSERT_EQ(evidence.FontUsages.size(), 5u);
  // An empty first member stands for the named face. The last entry is Helvetica because the
  // section never sets a default font, so the same /F1 that means Times Roman under the document
  // resolves differently there.
  const std::pair<std::optional<PdfStandardFont>, std::shared_ptr<pdf::PdfCreateOptions>> expected[] = {
      {PdfStandardFont::TimesRoman, document},
      {PdfStandardFont::TimesItalic, document},
      {PdfStandardFont::CourierBold, document},
      {std::nullopt, document},
      {PdfStandardFont::Helvetica, section}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(evidence.FontUsages[i].Font, expected[i].first) << i;
    EXPECT_EQ(evidence.FontUsages[i].Options, expected[i].second) << i;
  }
  // The two digits after the bar are the bold and italic flags: 01 is upright weight with italic,
  // while a bold upright face ends in 10.
  EXPECT_EQ(evidence.FontUsages[3].NamedFont->FaceKey(), "ARIAL|01");
  // This list holds each standard face once whatever its options, and leaves the named face out.
  // It does not follow the order of the usages: Helvetica is recorded last above but comes first
  // here.
  EXPECT_EQ(evidence.StandardFonts,
            (std::vector<PdfStandardFont>{PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman,
                                          PdfStandardFont::TimesItalic, PdfStandardFont::CourierBold}));
  EXPECT_EQ(evidence.PageCount, 4);
  EXPECT_EQ(evidence.EffectiveFileVersion, pdf::PdfFileVersion::Pdf14);
  // Document options are required. A null pointer is refused even though one of the pages brings
  // its own.
  EXPECT_THROW(pdf::PdfWriter::CollectGeneratedComplianceEvidence(layout, nullptr), core::ArgumentNullError);
}

// Covers faces that no page content mentions: both content streams are empty, so each record must
// come from the options or from the form fields.
TEST(PdfGeneratedFontUsageTest, WatermarkHeaderFooterAndFormFacesAreRecorded) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation Sans is not installed";
  auto document = std::make_shared<pdf::PdfCreateOptions>();
  pdf::PdfTextWatermark watermark(u"TASLAK");
  watermark.SetFont(PdfStandardFont::CourierBold);
  document->SetTextWatermark(&watermark);
  // The family is registered under the very name the header asks for below. That match is what
  // lets the header resolve to an embedded named face.
  document->RegisterNamedFontFamily(sans->WithFallbackFamilyName("Kurum"));
  document->SetRunningText(true, pdf::PdfRunningContentVariant::Default, u"{page}");
  document->SetHeaderFontFamily(u"Kurum");
  document->SetRunningText(false, pdf::PdfRunningContentVariant::Default, u"Alt");
  document->SetFooterFont(PdfStandardFont::TimesItalic);
  // Sets no watermark, header or footer. Page 2 uses these options, so it must not pick up the
  // document's running content.
  auto section = std::make_shared<pdf::PdfCreateOptions>();
  pdf::PdfWriter::LayoutResult layout;
  layout.ContentStore = std::make_shared<pdf::PdfPageContentStore>(1 << 20);
  pdf::PdfWriter::Page first;
  first.Content = layout.ContentStore->Store("");
  pdf::PdfWriter::Page second;
  second.Options = section;
  second.Content = layout.ContentStore->Store("");
  pdf::PdfWriter::FormFieldAnnotation field;
  field.Name = u"ad";
  field.Style->AlternateName = u"Ad\u0131n\u0131z";
  second.FormFields.push_back(field);
  second.FormFields.push_back(field);
  second.FormFields.back().Name = u"soyad";
  // Gives the second field a new style instead of clearing the name in the old one. Both fields
  // were pushed from the same annotation, and a change through a shared style would also take the
  // tooltip from the first.
  second.FormFields.back().Style = std::make_shared<pdf::PdfFormFieldStyle>();
  pdf::PdfWriter::PageImage picture;
  // A lone space is blank text, so the picture is expected to count as having no alternate text
  // while still being recorded.
  picture.AltText = u" ";
  picture.IsArtifact = true;
  second.Images.push_back(picture);
  layout.Pages.push_back(std::move(first));
  layout.Pages.push_back(std::move(second));

  const auto evidence = pdf::PdfWriter::CollectGeneratedComplianceEvidence(layout, document);
  // Page 1: watermark face, the header's named face (not its standard
  // face), the footer face. Page 2 (no running content in its options):
  // Helvetica for its form fields, for its options and the document's.
  ASSERT_EQ(evidence.FontUsages.size(), 5u);
  EXPECT_EQ(evidence.FontUsages[0].DisplayName(), "Courier-Bold");
  EXPECT_FALSE(evidence.FontUsages[1].Font);
  EXPECT_TRUE(evidence.FontUsages[1].NamedFont);
  EXPECT_EQ(evidence.FontUsages[2].DisplayName(), "Times-Italic");
  EXPECT_EQ(evidence.FontUsages[3].DisplayName(), "Helvetica");
  // Helvetica is recorded twice for page 2 because the options differ: first under the section's
  // own, then under the document's.
  EXPECT_EQ(evidence.FontUsages[3].Options, section);
  EXPECT_EQ(evidence.FontUsages[4].DisplayName(), "Helvetica");
  EXPECT_EQ(evidence.FontUsages[4].Options, document);
  ASSERT_EQ(evidence.FormFields.size(), 2u);
  EXPECT_EQ(evidence.FormFields[0].FieldName(), u"ad");
  EXPECT_TRUE(evidence.FormFields[0].HasToolTip());
  EXPECT_FALSE(evidence.FormFields[1].HasToolTip());
  EXPECT_EQ(evidence.FormFields[1].WidgetCount(), 1);
  ASSERT_EQ(evidence.Pictures.size(), 1u);
  EXPECT_FALSE(evidence.Pictures[0].HasAlternateText);
  EXPECT_TRUE(evidence.Pictures[0].IsArtifact);
  // The two form fields make up the count; the picture adds nothing to it.
  EXPECT_EQ(evidence.AnnotationCount, 2);
}

// The expected totals are plain sums of the list sizes: one link and two notes make 3, and one
// free-text plus three highlights bring it to 7 when nothing is flattened.
TEST(PdfGeneratedFontUsageTest, AnnotationsAndStructureElementsOfEveryKindAreCounted) {
  pdf::PdfWriter::LayoutResult layout;
  layout.ContentStore = std::make_shared<pdf::PdfPageContentStore>(1 << 20);
  pdf::PdfWriter::Page page;
  page.Content = layout.ContentStore->Store("");
  page.Annotations.resize(1);
  page.TextAnnotations.resize(2);
  page.FreeTextAnnotations.resize(1);
  page.HighlightAnnotations.resize(3);
  // Passing no text and passing a blank string are kept apart here, so the test can show that both
  // end up as missing alternate text.
  const auto element = [](std::u16string type, std::optional<std::u16string> text) {
    auto made = std::make_shared<pdf::PdfWriter::PageStructElement>();
    made->StructureType = std::move(type);
    made->Attributes.AlternateText = std::move(text);
    return made;
  };
  page.StructElements = {element(u"P", std::nullopt), element(u"Formula", u" "),
                         element(u"Formula", u"x = 1"), element(u"Figure", u"Logo")};
  layout.Pages.push_back(std::move(page));
  // The layout is shared by both rounds and its page has no options, so the flag in the options
  // passed in is the only thing that changes.
  for (const bool flattened : {false, true}) {
    SCOPED_TRACE(flattened);
    auto options = std::make_shared<pdf::PdfCreateOptions>();
    options->FlattenVisualAnnotations = flattened;
    const auto evidence = pdf::PdfWriter::CollectGeneratedComplianceEvidence(layout, options);
    // Links and notes always; free-text and highlight annotations only
    // while they stay annotations.
    EXPECT_EQ(evidence.AnnotationCount, flattened ? 3 : 7);
    ASSERT_EQ(evidence.StructureItems.size(), 4u);
    EXPECT_EQ(evidence.StructureItems[1].StructureType, u"Formula");
    EXPECT_FALSE(evidence.StructureItems[1].HasAlternateText);
    EXPECT_TRUE(evidence.StructureItems[3].HasAlternateText);
    // Of the two formulas only the one with blank text counts. The paragraph has no text either
    // but is not a formula.
    EXPECT_EQ(evidence.UntaggedFormulaCount, 1);
  }
}

TEST(PdfGeneratedFontUsageTest, EvidenceRecordsRefuseWhatNoFileHolds) {
  auto options = std::make_shared<pdf::PdfCreateOptions>();
  // The enumeration accepts no value 12, and the constructor checks the range instead of storing
  // whatever was cast.
  EXPECT_THROW(pdf::PdfGeneratedFontComplianceEvidence(options, static_cast<PdfStandardFont>(12)),
               core::ArgumentOutOfRangeError);
  EXPECT_THROW(pdf::PdfGeneratedFontComplianceEvidence(nullptr, PdfStandardFont::Helvetica),
               core::ArgumentNullError);
  EXPECT_THROW(
      pdf::PdfGeneratedFontComplianceEvidence(nullptr, PdfNamedFontFace("ARIAL", "Arial", false, false)),
      core::ArgumentNullError);
  // For a named face the display name is its face key, not the family name "Arial"; for a standard
  // face it is the font's PostScript name.
  EXPECT_EQ(pdf::PdfGeneratedFontComplianceEvidence(options, PdfNamedFontFace("ARIAL", "Arial", true, false))
                .DisplayName(),
            "ARIAL|10");
  EXPECT_EQ(pdf::PdfGeneratedFormAccessibilityEvidence(std::nullopt, false, 1).FieldName(), u"");
  // Caught by hand because the parameter name and message are checked as well as the type. Zero is
  // the first refused count, since the line above accepts 1; ADD_FAILURE covers the case where
  // nothing is thrown.
  try {
    pdf::PdfGeneratedFormAccessibilityEvidence(u"a", false, 0);
    ADD_FAILURE();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "widgetCount");
    EXPECT_STREQ(error.what(), "PDF form evidence widget count must be positive.");
  }
}

}  // namespace
