/*
 * Compares the text of single PDF dictionaries, character by character, with what the builders
 * behind a generated document must return: pages and page tree, labels, catalog, info, viewer
 * preferences, outline, standard fonts and link annotations. The builders take object numbers and
 * plain values and return strings, so the tests need no document or store. Most optional entries
 * vanish when their number is 0 or their value is unset, and bad input is refused by an exception.
 * Where the parameter name is checked, it proves which of several checks fired.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
  // A leading slash is dropped from a resource name, and a space inside one is escaped as #20.
  resources.Fonts = {{"/F1", 7}, {"A B", 8}};
  EXPECT_EQ(
      PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(2, 5, 595.2756, 841.8898, resources, {9, 10}),
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.89] /Resources << /Font << /F1 7 0 R "
      "/A#20B 8 0 R >> >> /Contents 5 0 R /Annots [ 9 0 R 10 0 R ] >>\n");
  // An empty resource dictionary is still written, while an empty annotation list leaves /Annots
  // out.
  EXPECT_EQ(PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(2, 5, 100, 100, {}, {}),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << >> /Contents 5 0 R >>\n");
  EXPECT_THROW(PdfPageDictionaryBuilder::BuildGeneratedPageDictionary(2, 5, 0, 100, {}, {}),
               core::ArgumentOutOfRangeError);
  // A width of 0.0004 is positive and passes the argument check, but prints as 0 with three
  // decimals. The size is therefore checked again after rounding, and fails with a different error
  // type than the plain zero above.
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
  // All pages hang directly under one node, however many there are, and /Count equals the number
  // of kids. The repeated number 4 shows that the builder does not look for duplicates.
  std::vector<std::int32_t> many(1000, 4);
  const std::string text = PdfPageTreeBuilder::BuildPagesDictionary(many);
  EXPECT_TRUE(text.starts_with("<< /Type /Pages /Count 1000 /Kids [ 4 0 R"));
}

TEST(WriterPageLabels, OneOrSeveralRanges) {
  using PdfPageLabelDictionaryBuilder::BuildGeneratedPageLabelsDictionary;
  // The number tree counts pages from 0, so a single range starts at key 0. /St holds the first
  // number shown on a label.
  EXPECT_EQ(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::LowerRoman, 1, std::nullopt),
            "<< /Nums [0 << /S /r /St 1 >>] >>\n");
  EXPECT_EQ(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::Arabic, 5, u"A-"),
            "<< /Nums [0 << /S /D /St 5 /P <412D> >>] >>\n");
  // Ranges may be given in any order. They are sorted by first page and shifted from 1-based to
  // 0-based, so pages 3 and 1 become the keys 0 and 2.
  EXPECT_EQ(BuildGeneratedPageLabelsDictionary({PdfPageLabelRange(3, PdfPageNumberStyle::Arabic),
                                                PdfPageLabelRange(1, PdfPageNumberStyle::UpperLetter)}),
            "<< /Nums [0 << /S /A /St 1 >> 2 << /S /D /St 1 >>] >>\n");
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::Arabic, 0, std::nullopt),
               core::ArgumentOutOfRangeError);
  // A blank prefix is an error and is not treated as a missing one.
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle::Arabic, 1, u" "), core::ArgumentError);
  // Two ranges starting on the same page would need the same key twice in the number tree, so they
  // are refused.
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary({PdfPageLabelRange(2, PdfPageNumberStyle::Arabic),
                                                   PdfPageLabelRange(2, PdfPageNumberStyle::Arabic)}),
               core::ArgumentError);
  EXPECT_THROW(BuildGeneratedPageLabelsDictionary(std::vector<PdfPageLabelRange>{}), core::ArgumentError);
}

TEST(WriterCatalogAndInfo, WriteTheirEntriesInOrder) {
  PdfCatalogDictionaryBuilder::CatalogEntries entries;
  entries.PagesId = 1;
  // An outline also brings in /PageMode /UseOutlines. Setting its number back to 0 below removes
  // both entries.
  entries.OutlinesId = 5;
  EXPECT_EQ(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
            "<< /Type /Catalog /Pages 1 0 R /Outlines 5 0 R /PageMode /UseOutlines >>\n");
  entries.OutlinesId = 0;
  entries.PageLayout = "OneColumn";
  // The language is written as a hex string: 74 72 2D 54 52 are the bytes of tr-TR.
  entries.Language = u"tr-TR";
  entries.ViewerPreferencesId = 7;
  EXPECT_EQ(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
            "<< /Type /Catalog /Pages 1 0 R /PageLayout /OneColumn /Lang <74722D5452> /ViewerPreferences 7 0 "
            "R >>\n");
  entries.AcroFormId = -1;
  EXPECT_THROW(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
               core::ArgumentOutOfRangeError);

  // The producer is written even when nothing else is set.
  EXPECT_EQ(PdfInfoDictionaryBuilder::Build(std::nullopt, std::nullopt, std::nullopt, std::nullopt),
            "<< /Producer (Vantrelox.Pdf) >>\n");
  // The first text needs U+015E, so it is written as UTF-16 with a FEFF mark, while the plain "a"
  // stays a single byte, 61. The empty second text is left out like an unset one.
  EXPECT_EQ(
      PdfInfoDictionaryBuilder::Build(u"\u015Eablon", u"", std::nullopt, u"a", PdfTrappingStatus::False),
      "<< /Title <FEFF015E00610062006C006F006E> /Keywords <61> /Producer (Vantrelox.Pdf) /Trapped /False "
      ">>\n");
}

TEST(WriterCatalogAndInfo, DocumentLevelObjectsFollowTheirFixedOrder) {
  PdfCatalogDictionaryBuilder::CatalogEntries entries;
  entries.PagesId = 1;
  // Named destinations and embedded files share a single /Names dictionary, so both numbers end up
  // inside one entry.
  entries.NamedDestinationsId = 2;
  entries.EmbeddedFilesNameTreeId = 3;
  entries.AcroFormId = 4;
  // The catalog takes the open action as finished PDF text, which is why another builder call
  // makes it. Fit uses no coordinates, so the four zeros do not appear.
  entries.OpenAction = PdfCatalogDictionaryBuilder::BuildGeneratedOpenActionDestination(
      9, PdfOpenActionDestinationMode::Fit, 0, 0, 0, 0);
  entries.Marked = true;
  entries.StructTreeRootId = 5;
  entries.MetadataId = 6;
  entries.OutputIntentId = 7;
  entries.AssociatedFileIds = {10, 11};
  entries.PortfolioId = 12;
  entries.OptionalContentPropertiesId = 13;
  EXPECT_EQ(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
            "<< /Type /Catalog /Pages 1 0 R /Names << /Dests 2 0 R /EmbeddedFiles 3 0 R >> /AcroForm 4 0 R "
            "/OpenAction [9 0 R /Fit] /MarkInfo << /Marked true >> /StructTreeRoot 5 0 R /Metadata 6 0 R "
            "/OutputIntents [7 0 R] /AF [10 0 R 11 0 R] /Collection 12 0 R /OCProperties 13 0 R >>\n");

  struct Refusal {
    // A plain function pointer is enough, because none of the lambdas below captures anything.
    void (*spoil)(PdfCatalogDictionaryBuilder::CatalogEntries&);
    const char* parameter;
  };
  // Each row breaks one field. In a list of associated files 0 is an error too, since a list has
  // no way to say "leave this out", unlike the single numbers, where 0 means exactly that.
  const Refusal refusals[] = {
      {[](auto& e) { e.OutputIntentId = -1; }, "outputIntentId"},
      {[](auto& e) { e.MetadataId = -1; }, "metadataId"},
      {[](auto& e) { e.EmbeddedFilesNameTreeId = -1; }, "embeddedFilesNameTreeId"},
      {[](auto& e) { e.StructTreeRootId = -1; }, "structTreeRootId"},
      {[](auto& e) { e.PortfolioId = -1; }, "portfolioId"},
      {[](auto& e) { e.OptionalContentPropertiesId = -1; }, "optionalContentPropertiesId"},
      {[](auto& e) {
         e.AssociatedFileIds = {3, 0};
       },
       "associatedFileIds"},
      {[](auto& e) { e.OpenAction = " "; }, "openAction"},
  };
  for (const Refusal& refusal : refusals) {
    // The valid entries are copied afresh for each row, so the reported parameter can only come
    // from the one field spoiled here.
    PdfCatalogDictionaryBuilder::CatalogEntries spoiled = entries;
    refusal.spoil(spoiled);
    try {
      PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(spoiled);
      ADD_FAILURE() << refusal.parameter;
    } catch (const core::ArgumentError& error) {
      EXPECT_EQ(error.ParamName(), refusal.parameter);
    }
  }
  // 0 simply leaves an entry out.
  entries = {};
  entries.PagesId = 1;
  entries.OutputIntentId = 0;
  EXPECT_EQ(PdfCatalogDictionaryBuilder::BuildGeneratedCatalogDictionary(entries),
            "<< /Type /Catalog /Pages 1 0 R >>\n");

  PdfInfoDictionaryBuilder::PdfPrintProductionMetadata production;
  // The last value is the offset from UTC in minutes: 180 becomes +03'00', and -330 becomes
  // -05'30' because 330 is 5 * 60 + 30. One-digit months, days and times are padded to two digits.
  production.CreationDate = {2026, 3, 5, 9, 7, 1, 180};
  production.ModificationDate = {2026, 12, 31, 23, 59, 58, -330};
  // D:20260305090701+03'00' and D:20261231235958-05'30'.
  EXPECT_EQ(PdfInfoDictionaryBuilder::Build(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, production),
            "<< /Producer (Vantrelox.Pdf) /CreationDate <443A32303236303330353039303730312B303327303027> "
            "/ModDate <443A32303236313233313233353935382D303527333027> >>\n");
}

TEST(WriterCatalogAndInfo, OpenActionDestinationsByMode) {
  using Mode = PdfOpenActionDestinationMode;
  struct Case {
    Mode mode;
    const char* text;
  };
  // top 792.5, left 0, bottom 20, right 300.25
  const Case cases[] = {
      {Mode::XYZ, "[3 0 R /XYZ 0 792.5 0]"},
      {Mode::Fit, "[3 0 R /Fit]"},
      {Mode::FitH, "[3 0 R /FitH 792.5]"},
      {Mode::FitV, "[3 0 R /FitV 0]"},
      {Mode::FitR, "[3 0 R /FitR 0 20 300.25 792.5]"},
      {Mode::FitB, "[3 0 R /FitB]"},
      {Mode::FitBH, "[3 0 R /FitBH 792.5]"},
      {Mode::FitBV, "[3 0 R /FitBV 0]"},
  };
  for (const Case& c : cases) {
    // The arguments come as top, left, bottom, right, but PDF orders them by mode: XYZ takes left,
    // top and zoom, and FitR takes left, bottom, right, top. The closing 0 of XYZ tells the viewer
    // to keep its current zoom.
    EXPECT_EQ(
        PdfCatalogDictionaryBuilder::BuildGeneratedOpenActionDestination(3, c.mode, 792.5, 0, 20, 300.25),
        c.text);
  }
  struct Refusal {
    std::int32_t page;
    Mode mode;
    double top, left, bottom, right;
    const char* parameter;
  };
  const double nan = std::nan("");
  // A NaN is refused even in Fit, which writes no coordinates. FitR also needs a real area: right
  // 10 against left 10 is named as destinationRight, and top 20 against bottom 20 as
  // destinationTop.
  const Refusal refusals[] = {
      {0, Mode::Fit, 0, 0, 0, 0, "pageObjectId"},
      {3, Mode::Fit, 0, 0, nan, 0, "destinationBottom"},
      {3, Mode::XYZ, INFINITY, 0, 0, 0, "destinationTop"},
      {3, Mode::FitR, 30, 10, 20, 10, "destinationRight"},
      {3, Mode::FitR, 20, 10, 20, 40, "destinationTop"},
      {3, static_cast<Mode>(8), 0, 0, 0, 0, "destinationMode"},
  };
  for (const Refusal& r : refusals) {
    try {
      PdfCatalogDictionaryBuilder::BuildGeneratedOpenActionDestination(r.page, r.mode, r.top, r.left,
                                                                       r.bottom, r.right);
      ADD_FAILURE() << r.parameter;
    } catch (const core::ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), r.parameter);
    }
  }
}

TEST(WriterViewerPreferences, WritesSetEntriesInFixedOrder) {
  PdfViewerPreferencesOptions preferences;
  // An options object with nothing set is an error, so an empty dictionary is never written for
  // it.
  EXPECT_THROW(
      PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 1),
      core::ArgumentError);
  preferences.SetDirection(PdfViewerDirection::RightToLeft);
  EXPECT_EQ(PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 1),
            "<< /Direction /R2L >>\n");
  // Setting false is not the same as leaving the option unset: the entry is written with the value
  // false.
  preferences.FitWindow = false;
  preferences.HideToolbar = true;
  // Page ranges are 1-based and inclusive here but 0-based in the file, so 1-1 and 3-4 become 0 0
  // 2 3.
  preferences.AddPrintPageRange(PdfPrintPageRange(1, 1)).AddPrintPageRange(PdfPrintPageRange(3, 4));
  EXPECT_EQ(PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 4),
            "<< /HideToolbar true /FitWindow false /Direction /R2L /PrintPageRange [0 0 2 3] >>\n");
  // With three pages the range 3-4 runs past the end, although the same preferences were accepted
  // for four.
  EXPECT_THROW(
      PdfViewerPreferenceDictionaryBuilder::BuildGeneratedViewerPreferencesDictionary(preferences, 3),
      core::ArgumentOutOfRangeError);
}

TEST(WriterViewerPreferences, NamesEveryEnumerationAndRefusesValuesOutsideIt) {
  namespace B = PdfViewerPreferenceDictionaryBuilder;
  EXPECT_EQ(B::GetNonFullScreenPageModeName(PdfNonFullScreenPageMode::UseOC), "UseOC");
  EXPECT_EQ(B::GetDirectionName(PdfViewerDirection::LeftToRight), "L2R");
  EXPECT_EQ(B::GetPrintScalingName(PdfPrintScaling::None), "None");
  EXPECT_EQ(B::GetDuplexName(PdfDuplexMode::DuplexFlipLongEdge), "DuplexFlipLongEdge");
  EXPECT_EQ(B::GetPageBoundaryBoxName(PdfPageBoundaryBox::ArtBox), "ArtBox");
  // The casts make values just outside each enumeration. They must raise an error, not fall
  // through to some default name in the file.
  const struct {
    std::function<void()> call;
    const char* parameter;
  } refused[] = {
      {[] { B::GetNonFullScreenPageModeName(static_cast<PdfNonFullScreenPageMode>(4)); }, "pageMode"},
      {[] { B::GetDirectionName(static_cast<PdfViewerDirection>(-1)); }, "direction"},
      {[] { B::GetPrintScalingName(static_cast<PdfPrintScaling>(2)); }, "printScaling"},
      {[] { B::GetDuplexName(static_cast<PdfDuplexMode>(3)); }, "duplex"},
      {[] { B::GetPageBoundaryBoxName(static_cast<PdfPageBoundaryBox>(5)); }, "boundaryBox"},
      {[] { B::ValidatePrintPageRanges({PdfPrintPageRange(1, 1)}, 0); }, "pageCount"},
      {[] { B::ValidatePrintPageRanges({PdfPrintPageRange(4, 5)}, 4); }, "ranges"},
  };
  for (const auto& c : refused) {
    try {
      c.call();
      ADD_FAILURE() << c.parameter;
    } catch (const core::ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), c.parameter);
    }
  }
  // Without a page count there is no upper bound to check, so the range that failed for 4 pages
  // now passes.
  EXPECT_NO_THROW(B::ValidatePrintPageRanges({PdfPrintPageRange(4, 5)}, std::nullopt));
}

TEST(WriterOutlineDictionary, ItemsAndRoot) {
  // After the title come the numbers of parent, previous, next, first child and last child, then
  // the count, the target page, top and left. Zeros among the links and the count leave their
  // entries out. /XYZ takes left before top, so 700.5 and 72 change places.
  EXPECT_EQ(
      PdfOutlineDictionaryBuilder::BuildOutlineItem(u"Intro", 1, 0, 0, 0, 0, 0, 3, 700.5, 72, std::nullopt),
      "<< /Title (Intro) /Parent 1 0 R /Dest [3 0 R /XYZ 72 700.5 0] >>\n");
  // Brackets in a title are escaped, or they could end the literal string early. A negative count
  // marks the item as closed in the PDF outline. The URI action replaces the page destination, so
  // page 3 does not appear.
  EXPECT_EQ(PdfOutlineDictionaryBuilder::BuildOutlineItem(u"(x)", 1, 2, 4, 5, 6, -3, 3, 0, 0,
                                                          u"https://a.example/"),
            "<< /Title (\\(x\\)) /Parent 1 0 R /Prev 2 0 R /Next 4 0 R /First 5 0 R /Last 6 0 R /Count -3 "
            "/A << /S /URI /URI (https://a.example/) >> >>\n");
  // The structure-destination form of tagged output; a URI keeps its action.
  EXPECT_EQ(
      PdfOutlineDictionaryBuilder::BuildOutlineItem(u"Intro", 1, 0, 0, 0, 0, 0, 3, 700.5, 72, std::nullopt, 9,
                                                    true),
      "<< /Title (Intro) /Parent 1 0 R /A << /S /GoTo /D [3 0 R /XYZ 72 700.5 0] /SD [9 0 R /Fit] >> >>\n");
  EXPECT_EQ(PdfOutlineDictionaryBuilder::BuildOutlineItem(u"x", 1, 0, 0, 0, 0, 0, 3, 0, 0,
                                                          u"https://a.example/", 9, true),
            "<< /Title (x) /Parent 1 0 R /A << /S /URI /URI (https://a.example/) >> >>\n");
  EXPECT_EQ(PdfOutlineDictionaryBuilder::BuildOutlineRoot(2, 2, 1),
            "<< /Type /Outlines /First 2 0 R /Last 2 0 R /Count 1 >>\n");
  // A small negative value keeps its minus sign after rounding, unlike ContentStreamBuilder::F,
  // which prints 0.
  EXPECT_EQ(PdfOutlineDictionaryBuilder::FormatCoordinate(-0.0001), "-0");
  EXPECT_THROW(PdfOutlineDictionaryBuilder::BuildOutlineItem(u"x", 1, 0, 0, 0, 0, 0, 3, NAN, 0, std::nullopt),
               core::ArgumentOutOfRangeError);
  // The root refuses the negative count that an item accepts.
  EXPECT_THROW(PdfOutlineDictionaryBuilder::BuildOutlineRoot(1, 1, -1), core::ArgumentOutOfRangeError);
}

TEST(WriterStandardFonts, ResourceNamesAndType1Dictionary) {
  using PdfWriter::GetStandardFontResourceName;
  // The second argument is the document's default font. Styles of its own family take low names,
  // so bold is F2 for Helvetica and Times alike. Fonts of another family take names from a
  // separate range, so HelveticaBold turns from F2 into F12 when Times is the default.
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
  // A nonzero object number adds the /ToUnicode reference as the last entry.
  EXPECT_TRUE(PdfWriter::BuildStandardType1FontObject(PdfStandardFont::Courier, 12)
                  .ends_with("/ToUnicode 12 0 R >>\n"));

  // The choosers change the style and keep the family, whatever style the font came with.
  EXPECT_EQ(PdfWriter::ChooseBoldItalic(PdfStandardFont::TimesItalic), PdfStandardFont::TimesBoldItalic);
  EXPECT_EQ(PdfWriter::ChooseNormal(PdfStandardFont::CourierBoldOblique), PdfStandardFont::Courier);
  // The list holds function pointers, so all four choosers must keep the same signature for it to
  // compile.
  for (const auto choose : {PdfWriter::ChooseNormal, PdfWriter::ChooseBold, PdfWriter::ChooseItalic,
                            PdfWriter::ChooseBoldItalic}) {
    // Both values lie outside the enumeration. Each chooser must refuse them with the same
    // parameter name and message.
    for (const int value : {-1, 12}) {
      try {
        choose(static_cast<PdfStandardFont>(value));
        ADD_FAILURE() << value;
      } catch (const core::ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "font");
        EXPECT_STREQ(error.what(), "PDF font must be one of the supported standard PDF fonts.");
      }
    }
  }
}

TEST(WriterLinkAnnotations, UriAndNamedDestinationForms) {
  using namespace PdfAnnotationDictionaryBuilder;
  // The space in the URI is percent-encoded, and the relative path is kept as it is. /F 4 sets the
  // print flag, and the zero border keeps viewers from drawing a frame.
  EXPECT_EQ(BuildUriLinkAnnotation(u"docs/a b.pdf", std::nullopt, std::nullopt, 72, 700, 144.5, 712),
            "<< /Type /Annot /Subtype /Link /F 4 /Border [0 0 0] /Rect [72 700 144.5 712] /A << /S /URI /URI "
            "(docs/a%20b.pdf) >> >>\n");
  EXPECT_EQ(
      BuildGoToNamedDestinationLinkAnnotation(u"t", u"Go", std::nullopt, std::nullopt, 10.0004, 2.5, 20, 3),
      "<< /Type /Annot /Subtype /Link /F 4 /Border [0 0 0] /Contents (Go) /Rect [10 2.5 20 3] /A << /S /GoTo "
      "/D (t) >> >>\n");
  EXPECT_NE(BuildUriLinkAnnotation(u"a", u"\u00C4", std::nullopt, 0, 0, 1, 1).find("/Contents <FEFF00C4>"),
            std::string::npos);
  // A description of blanks only counts as none.
  EXPECT_EQ(BuildUriLinkAnnotation(u"a", u"  ", std::nullopt, 0, 0, 1, 1).find("/Contents"),
            std::string::npos);
  const struct {
    double x1, y1, x2, y2;
    const char* parameter;
  } bad[] = {{0, 0, 0, 0, "x2"}, {0, 0, 1, 0, "y2"}, {0, NAN, 0, 0, "y1"}};
  // The third row fails on two counts: y1 is NaN and x2 is not greater than x1. The expected name
  // is y1, so all four values are checked for being finite before the sides are compared.
  for (const auto& c : bad) {
    try {
      ValidateRectangle(c.x1, c.y1, c.x2, c.y2);
      FAIL() << c.parameter;
    } catch (const core::ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), c.parameter);
    }
  }
  // A control character such as a tab is refused, whereas a space is encoded.
  EXPECT_THROW(BuildUriLinkAnnotation(u"a\tb", std::nullopt, std::nullopt, 0, 0, 1, 1), core::ArgumentError);
}

TEST(WriterLinkAnnotations, TaggedLinksNameTheirStructureParentAndDestination) {
  using namespace PdfAnnotationDictionaryBuilder;
  EXPECT_EQ(BuildStructParentEntry(std::nullopt), "");
  // Index 0 is a real position in the parent tree, so only nullopt means no entry. The leading
  // space lets the text be attached straight to the entries before it.
  EXPECT_EQ(BuildStructParentEntry(0), " /StructParent 0");
  try {
    BuildStructParentEntry(-1);
    FAIL();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "structParentIndex");
  }
  EXPECT_EQ(
      BuildGoToNamedDestinationLinkAnnotation(u"t", std::nullopt, 12, 3, 0, 0, 1, 1),
      "<< /Type /Annot /Subtype /Link /F 4 /Border [0 0 0] /Rect [0 0 1 1] /A << /S /GoTo /D (t) /SD [12 0 R "
      "/Fit] >> /StructParent 3 >>\n");
  // A URI leads out of the document, so a tagged one gets its /StructParent but no /SD.
  EXPECT_EQ(BuildUriLinkAnnotation(u"a", std::nullopt, 4, 0, 0, 1, 1),
            "<< /Type /Annot /Subtype /Link /F 4 /Border [0 0 0] /Rect [0 0 1 1] /A << /S /URI /URI (a) >> "
            "/StructParent 4 >>\n");
}

}  // namespace
}  // namespace marlune::pdf
