#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/writer/document/PdfAnnotationDictionaryBuilder.h"
#include "pdf/writer/document/PdfCatalogDictionaryBuilder.h"
#include "pdf/writer/document/PdfInfoDictionaryBuilder.h"
#include "pdf/writer/document/PdfOutlineDictionaryBuilder.h"
#include "pdf/writer/document/PdfPageDictionaryBuilder.h"
#include "pdf/writer/document/PdfPageLabelDictionaryBuilder.h"
#include "pdf/writer/document/PdfPageTreeBuilder.h"
#include "pdf/writer/document/PdfViewerPreferenceDictionaryBuilder.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

TEST(WriterPageDictionary, WritesOneLineWithFilteredResources) {
  PdfPageDictionaryBuilder::PageResources resources;
  resources.Fonts = {{"/F1", 7}, {"A B", 8}};
  EXPECT_EQ(
      PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(2, 5, 595.2756, 841.8898, resources, {9, 10}),
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.89] /Resources << /Font << /F1 7 0 R "
      "/A#20B 8 0 R >> >> /Contents 5 0 R /Annots [ 9 0 R 10 0 R ] >>\n");
  EXPECT_EQ(PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(2, 5, 100, 100, {}, {}),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << >> /Contents 5 0 R >>\n");
  EXPECT_THROW(PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(2, 5, 0, 100, {}, {}),
               core::ArgumentOutOfRangeError);
  try {
    PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(2, 5, 0.0004, 100, {}, {});
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "PDF MediaBox coordinates must retain positive width and height after serialization.");
  }
}

TEST(WriterPageTree, ListsEveryPageUnderOneRoot) {
  EXPECT_EQ(PdfPageTreeBuilder::BuildPagesDictionary({3, 5}),
            "<< /Type /Pages /Count 2 /Kids [ 3 0 R 5 0 R ] >>\n");
  std::vector<std::int32_t> many(1000, 4);
  const std::string text = PdfPageTreeBuilder::BuildPagesDictionary(many);
  EXPECT_TRUE(text.starts_with("<< /Type /Pages /Count 1000 /Kids [ 4 0 R"));
}

TEST(WriterPageLabels, OneOrSeveralRanges) {
  using PdfPageLabelDictionaryBuilder::BuildGeneratedPageLabelsDictionary;
  EXPECT_EQ(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::LowerRoman, 1, std::nullopt),
            "<< /Nums [0 << /S /r /St 1 >>] >>\n");
  EXPECT_EQ(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::Arabic, 5, u"A-"),
            "<< /Nums [0 << /S /D /St 5 /P <412D> >>] >>\n");
  EXPECT_EQ(BuildGeneratedPageLabelsDictionary({PdfPageLabelRange(3, PdfPageNumberStyle::Arabic),
                                                PdfPageLabelRange(1, PdfPageNumberStyle::UpperLetter)}),
            "<< /Nums [0 << /S /A /St 1 >> 2 << /S /D /St 1 >>] >>\n");
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::Arabic, 0, std::nullopt),
               core::ArgumentOutOfRangeError);
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::Arabic, 1, u" "), core::ArgumentError);
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary({PdfPageLabelRange(2, PdfPageNumberStyle::Arabic),
                                                   PdfPageLabelRange(2, PdfPageNumberStyle::Arabic)}),
               core::ArgumentError);
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary(std::vector<PdfPageLabelRange>{}), core::ArgumentError);
}

TEST(WriterCatalogAndInfo, WriteTheirEntriesInOrder) {
  PdfCatalogDictionaryBuilder::CatalogEntries entries;
  entries.PagesId = 1;
  entries.OutlinesId = 5;
  EXPECT_EQ(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
            "<< /Type /Catalog /Pages 1 0 R /Outlines 5 0 R /PageMode /UseOutlines >>\n");
  entries.OutlinesId = 0;
  entries.PageLayout = "OneColumn";
  entries.Language = u"tr-TR";
  entries.ViewerPreferencesId = 7;
  EXPECT_EQ(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
            "<< /Type /Catalog /Pages 1 0 R /PageLayout /OneColumn /Lang <74722D5452> /ViewerPreferences 7 0 "
            "R >>\n");
  entries.AcroFormId = -1;
  EXPECT_THROW(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
               core::ArgumentOutOfRangeError);

  EXPECT_EQ(PdfInfoDictionaryBuilder::Build(std::nullopt, std::nullopt, std::nullopt, std::nullopt),
            "<< /Producer (Vantrelox.Pdf) >>\n");
  EXPECT_EQ(
      PdfInfoDictionaryBuilder::Build(u"\u015Eablon", u"", std::nullopt, u"a", PdfTrappingStatus::False),
      "<< /Title <FEFF015E00610062006C006F006E> /Keywords <61> /Producer (Vantrelox.Pdf) /Trapped /False "
      ">>\n");
}

TEST(WriterViewerPreferences, WritesSetEntriesInFixedOrder) {
  PdfViewerPreferencesOptions preferences;
  EXPECT_THROW(
      PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 1),
      core::ArgumentError);
  preferences.SetDirection(PdfViewerDirection::RightToLeft);
  EXPECT_EQ(PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 1),
            "<< /Direction /R2L >>\n");
  preferences.FitWindow = false;
  preferences.HideToolbar = true;
  preferences.AddPrintPageRange(PdfPrintPageRange(1, 1)).AddPrintPageRange(PdfPrintPageRange(3, 4));
  EXPECT_EQ(PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 4),
            "<< /HideToolbar true /FitWindow false /Direction /R2L /PrintPageRange [0 0 2 3] >>\n");
  EXPECT_THROW(
      PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 3),
      core::ArgumentOutOfRangeError);
}

TEST(WriterOutlineDictionary, ItemsAndRoot) {
  EXPECT_EQ(
      PdfOutlineDictionaryBuilder::BuildOutlineItem(u"Intro", 1, 0, 0, 0, 0, 0, 3, 700.5, 72, std::nullopt),
      "<< /Title (Intro) /Parent 1 0 R /Dest [3 0 R /XYZ 72 700.5 0] >>\n");
  EXPECT_EQ(PdfOutlineDictionaryBuilder::BuildOutlineItem(u"(x)", 1, 2, 4, 5, 6, -3, 3, 0, 0,
                                                          u"https://a.example/"),
            "<< /Title (\\(x\\)) /Parent 1 0 R /Prev 2 0 R /Next 4 0 R /First 5 0 R /Last 6 0 R /Count -3 "
            "/A << /S /URI /URI (https://a.example/) >> >>\n");
  EXPECT_EQ(PdfOutlineDictionaryBuilder::BuildOutlineRoot(2, 2, 1),
            "<< /Type /Outlines /First 2 0 R /Last 2 0 R /Count 1 >>\n");
  EXPECT_EQ(PdfOutlineDictionaryBuilder::FormatCoordinate(-0.0001), "-0");
  EXPECT_THROW(PdfOutlineDictionaryBuilder::BuildOutlineItem(u"x", 1, 0, 0, 0, 0, 0, 3, NAN, 0, std::nullopt),
               core::ArgumentOutOfRangeError);
  EXPECT_THROW(PdfOutlineDictionaryBuilder::BuildOutlineRoot(1, 1, -1), core::ArgumentOutOfRangeError);
}

TEST(WriterStandardFonts, ResourceNamesAndType1Dictionary) {
  using PdfWriter::GetStandardFontResourceName;
  EXPECT_EQ(GetStandardFontResourceName(PdfStandardFont::HelveticaBold, PdfStandardFont::Helvetica), "F2");
  EXPECT_EQ(GetStandardFontResourceName(PdfStandardFont::HelveticaBoldOblique, PdfStandardFont::Helvetica),
            "F4");
  EXPECT_EQ(GetStandardFontResourceName(PdfStandardFont::TimesBold, PdfStandardFont::TimesRoman), "F2");
  EXPECT_EQ(GetStandardFontResourceName(PdfStandardFont::Helvetica, PdfStandardFont::TimesRoman), "F11");
  EXPECT_EQ(GetStandardFontResourceName(PdfStandardFont::HelveticaOblique, PdfStandardFont::TimesRoman),
            "F13");
  EXPECT_EQ(GetStandardFontResourceName(PdfStandardFont::HelveticaBold, PdfStandardFont::TimesRoman), "F12");
  EXPECT_EQ(GetStandardFontResourceName(PdfStandardFont::CourierBold, PdfStandardFont::TimesRoman), "F20");
  EXPECT_EQ(PdfWriter::BuildStandardType1FontObject(PdfStandardFont::TimesBold),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding /WinAnsiEncoding >>\n");
  EXPECT_TRUE(PdfWriter::BuildStandardType1FontObject(PdfStandardFont::Courier, 12)
                  .ends_with("/ToUnicode 12 0 R >>\n"));
}

TEST(WriterLinkAnnotations, UriAndNamedDestinationForms) {
  using namespace PdfAnnotationDictionaryBuilder;
  EXPECT_EQ(BuildUriLinkAnnotation(u"docs/a b.pdf", std::nullopt, std::nullopt, 72, 700, 144.5, 712),
            "<< /Type /Annot /Subtype /Link /F 4 /Border [0 0 0] /Rect [72 700 144.5 712] /A << /S /URI /URI "
            "(docs/a%20b.pdf) >> >>\n");
  EXPECT_EQ(
      BuildGoToNamedDestinationLinkAnnotation(u"t", u"Go", std::nullopt, std::nullopt, 10.0004, 2.5, 20, 3),
      "<< /Type /Annot /Subtype /Link /F 4 /Border [0 0 0] /Contents (Go) /Rect [10 2.5 20 3] /A << /S /GoTo "
      "/D (t) >> >>\n");
  EXPECT_NE(BuildUriLinkAnnotation(u"a", u"\u00C4", std::nullopt, 0, 0, 1, 1).find("/Contents <FEFF00C4>"),
            std::string::npos);
  EXPECT_EQ(BuildUriLinkAnnotation(u"a", u"  ", std::nullopt, 0, 0, 1, 1).find("/Contents"),
            std::string::npos);
  const struct {
    double x1, y1, x2, y2;
    const char* parameter;
  } bad[] = {{0, 0, 0, 0, "x2"}, {0, 0, 1, 0, "y2"}, {0, NAN, 0, 0, "y1"}};
  for (const auto& c : bad) {
    try {
      ValidateRectangle(c.x1, c.y1, c.x2, c.y2);
      FAIL() << c.parameter;
    } catch (const core::ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), c.parameter);
    }
  }
  EXPECT_THROW(BuildUriLinkAnnotation(u"a\tb", std::nullopt, std::nullopt, 0, 0, 1, 1), core::ArgumentError);
}

}  // namespace
}  // namespace marlune::pdf
