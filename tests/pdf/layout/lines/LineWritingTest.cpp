/*
 * Checks the steps that put lines of text on a page: writing plain lines as content stream
 * operators, recording the fonts and destinations a page uses, and finding room for a row beside
 * pictures. The writing and recording calls work on a layout context that starts without a page,
 * and they start one when they need it. Their effects are read back from the context's content,
 * its current page and its options. The search for room needs no context and is checked through
 * the frame it returns.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../PaintTestSupport.h"
#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

// The default argument is evaluated at each call, so every context made without options gets its
// own. Font slots claimed in one context therefore cannot show up in another.
std::unique_ptr<LayoutContext> Context(PdfCreateOptionsPtr options = std::make_shared<PdfCreateOptions>()) {
  LayoutContextInputs inputs;
  inputs.Options = std::move(options);
  return std::make_unique<LayoutContext>(std::move(inputs));
}

TEST(LineWriting, PlainLinesAreAlignedWithoutMovingLeft) {
  // The first line fits into the 100 pt used below and the second does not, so one call covers
  // both the moved and the unmoved line.
  const std::vector<std::u16string> lines{u"Fatura", u"Bu satir kutusundan cok daha uzun bir satirdir"};
  PdfCreateOptions measuring;
  const double first = EstimateSimpleTextWidthForOptions(lines[0], PdfStandardFont::Helvetica, nullptr, 12,
                                                         &measuring, nullptr);
  const std::string grey = "0.106 0.141 0.2 rg\n";  // the default theme's text colour, 1B2433
  struct Case {
    PdfAlign Align;
    std::string FirstMove;
  };
  // The short line moves by half of the free width when centred and by all of it when
  // right-aligned. The factory's number formatting is used so that the text matches digit for
  // digit.
  const Case cases[] = {{PdfAlign::Left, ""},
                        {PdfAlign::Center, ContentStreamBuilder::F((100 - first) / 2) + " 0 Td\n"},
                        {PdfAlign::Right, ContentStreamBuilder::F(100 - first) + " 0 Td\n"}};
  for (const Case& c : cases) {
    const auto context = Context();
    PlainLinesRequest request;
    request.FontResourceName = "F1";
    request.Alignment = c.Align;
    request.Lines = &lines;
    request.FirstBaselineY = 700;
    request.AvailableWidth = 100;
    request.X = 72;
    request.Leading = 14;
    request.FontSize = 12;
    WriteLinesInternal(*context, request);
    ASSERT_TRUE(context->currentPage);
    EXPECT_TRUE(context->PageDirty());
    const std::string& content = context->content;
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(content.rfind("BT\n/F1 12 Tf\n14 TL\n1 0 0 1 72 700 Tm\n" + grey, 0), 0u) << content;
    // Only the short line moves; the long one is never moved left.
    EXPECT_EQ(painttest::Count(content, " Td\n"), c.FirstMove.empty() ? 0 : 2) << content;
    if (!c.FirstMove.empty()) {
      EXPECT_NE(content.find(c.FirstMove), std::string::npos) << content;
    }
    EXPECT_EQ(painttest::Count(content, "T*\n"), 1);
    EXPECT_TRUE(content.ends_with("ET\n"));
  }
}

TEST(LineWriting, MarkedLinesStandInTheirMarkedContentSequence) {
  const std::vector<std::u16string> lines{u"Fatura"};
  struct Case {
    const char* Name;
    std::u16string_view Tag;
    std::optional<std::int32_t> Id;
    bool Marked;
  };
  // Marking needs both an id and a tag that is not blank. If either is missing, the text is
  // written without any marked content operators.
  const Case cases[] = {
      {"marked", u"P", 4, true}, {"not marked", u"P", std::nullopt, false}, {"no tag", u" ", 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto context = Context();
    PlainLinesRequest request;
    request.FontResourceName = "F1";
    request.Lines = &lines;
    request.FontSize = 12;
    request.StructureTag = c.Tag;
    request.MarkedContentId = c.Id;
    WriteLinesInternal(*context, request);
    const std::string& content = context->content;
    // The sequence opens before BT and closes after ET, so it encloses the whole text object. An
    // EMC without its BDC would leave the stream unbalanced, hence the last check.
    EXPECT_EQ(content.rfind(c.Marked ? "/P <</MCID 4>> BDC\nBT\n" : "BT\n", 0), 0u) << content;
    EXPECT_TRUE(content.ends_with(c.Marked ? "ET\nEMC\n" : "ET\n")) << content;
    EXPECT_EQ(content.find("EMC") != std::string::npos, c.Marked) << content;
  }
}

TEST(LineWriting, MarkRichFontsRecordsFacesAndStyleFlags) {
  auto options = std::make_shared<PdfCreateOptions>();
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (sans) options->RegisterNamedFontFamily(sans);
  const auto context = Context(options);
  PdfTextRun::Parameters bold;
  bold.text = u"kalin";
  bold.bold = true;
  PdfTextRun::Parameters times;
  times.text = u"egik";
  times.italic = true;
  times.standardFont = PdfStandardFont::TimesRoman;
  PdfTextRun::Parameters named;
  named.text = u"\u011Fzel";
  named.fontFamily = u"DejaVu Sans";
  const PdfRunList runs{PdfTextRun::Create(bold), PdfTextRun::Create(times), PdfTextRun::Create(named)};
  // No page exists before this call; marking the fonts starts the one read below.
  MarkRichFonts(*context, runs);
  const PdfWriter::Page& page = *context->currentPage;
  std::vector<PdfStandardFont> expected{PdfStandardFont::HelveticaBold, PdfStandardFont::TimesItalic};
  // Without the named family the third run falls back to Helvetica. It comes last because faces
  // are listed in the order of their first use.
  if (!sans) expected.push_back(PdfStandardFont::Helvetica);
  EXPECT_EQ(page.UsedFonts.InOrder(), expected);
  if (sans) {
    ASSERT_EQ(page.UsedNamedFonts.size(), 1u);
    EXPECT_EQ(page.UsedNamedFonts[0].FamilyName(), "DejaVu Sans");
    EXPECT_FALSE(page.UsedNamedFonts[0].Bold());
  }
  // One run is bold and another italic, but none is both, so the combined flag has to stay off.
  // The context keeps bold and italic flags of its own beside those of the page.
  EXPECT_TRUE(page.UsesBold && page.UsesItalic);
  EXPECT_FALSE(page.UsesBoldItalic);
  EXPECT_TRUE(context->usesBold && context->usesItalic);

  // Forced bold: every face is bold, an italic one bold-italic.
  const auto forced = Context();
  MarkRichFonts(*forced, runs, true);
  EXPECT_TRUE(forced->currentPage->UsedFonts.Contains(PdfStandardFont::TimesBoldItalic));
  EXPECT_TRUE(forced->currentPage->UsesBoldItalic);

  const auto simple = Context();
  MarkSimpleFont(*simple, PdfStandardFont::HelveticaOblique);
  EXPECT_TRUE(simple->currentPage->UsedFonts.Contains(PdfStandardFont::HelveticaOblique));
  EXPECT_TRUE(simple->currentPage->UsesItalic);
  EXPECT_FALSE(simple->currentPage->UsesBold);
}

TEST(LineWriting, BoxesMarkNoFaceButSpacersAndTextClaimTheirSlots) {
  // The boxes differ in the spacer setting alone, so any difference in the marked fonts comes from
  // it.
  const auto box = [](bool spacer) {
    PdfInlineBox::Settings settings;
    settings.IsTextSpacer = spacer;
    const core::OfficeLength side = core::OfficeLength::FromPoints(6);
    return std::make_shared<const PdfInlineBox>(side, side, core::OfficeLength(0), settings);
  };
  PdfTextRun::Parameters courier;
  courier.text = u"x";
  courier.standardFont = PdfStandardFont::Courier;
  const auto styled = PdfTextRun::Create(courier);
  const PdfRunList boxed{std::make_shared<PdfTextRun>(*styled, box(false))};
  const auto context = Context();
  MarkRichFonts(*context, boxed);
  EXPECT_TRUE(context->currentPage->UsedFonts.InOrder().empty());
  // This has to be checked before the spacer run is marked, because the same context is used again
  // and a claimed slot would hide a mistake here.
  EXPECT_FALSE(context->currentOptions->IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::Courier));

  const PdfRunList spaced{std::make_shared<PdfTextRun>(*styled, box(true))};
  MarkRichFonts(*context, spaced);
  EXPECT_TRUE(context->currentPage->UsedFonts.Contains(PdfStandardFont::Courier));
  EXPECT_TRUE(context->currentOptions->IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::Courier));

  const auto simple = Context();
  MarkSimpleFont(*simple, PdfStandardFont::TimesBold);
  // The slot is asked for by the regular face: marking the bold Times face claims the slot of the
  // whole family.
  EXPECT_TRUE(simple->currentOptions->IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont::TimesRoman));
}

TEST(LineWriting, DestinationsStartThePageTheyBelongTo) {
  const auto context = Context();
  ASSERT_FALSE(context->currentPage);
  AddNamedDestination(*context, u"bolum", 500);
  AddNamedDestinationName(*context, u"liste", true, 400);
  ASSERT_TRUE(context->currentPage);
  const auto& destinations = context->currentPage->NamedDestinations;
  ASSERT_EQ(destinations.size(), 2u);
  EXPECT_EQ(destinations[0].Name, u"bolum");
  EXPECT_EQ(destinations[0].Y, 500);
  EXPECT_TRUE(destinations[0].IsBookmark);
  EXPECT_FALSE(destinations[1].IsBookmark);
  // A destination starts a page but puts no content on it, so the page does not count as dirty.
  EXPECT_FALSE(context->PageDirty());
  const double baseline = FirstTextBaselineFromTop(*context, PdfStandardFont::Helvetica, 700, 10);
  EXPECT_NEAR(baseline, 700 - PdfWriter::GetAscender(PdfStandardFont::Helvetica, 10), 1e-12);
}

TEST(LineWriting, RowsMoveBelowPicturesThatLeaveTooLittleRoom) {
  // Frame 0..300; a row 12 pt tall starting at y 700.
  const TextExclusion topAndBottom{250, 260, 710, 650, 1};
  const TextExclusion beside{0, 100, 705, 680, 0};
  const TextExclusion wide{0, 250, 705, 660, 0};
  struct Case {
    const char* Name;
    std::vector<TextExclusion> Exclusions;
    double MinimumWidth;
    double Gap;
    std::vector<RichTextInterval> Intervals;
  };
  // In the first case 250 pt are free left of the picture, far more than the minimum, yet the row
  // moves down 700 - 650 = 50 pt because that wrap leaves no text beside it. In the third, only 50
  // of the needed 100 pt are free, so the row drops to the lower bottom edge, 700 - 660 = 40. With
  // no minimum, the same 50 pt are accepted and the row stays.
  const Case cases[] = {
      {"top-and-bottom wrap", {topAndBottom}, 50, 50, {{0, 300}}},
      {"a wide enough segment beside", {beside}, 150, 0, {{100, 200}}},
      {"too narrow beside: below the lowest", {wide, beside}, 100, 40, {{0, 300}}},
      {"no minimum", {wide}, 0, 0, {{250, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const RichTextRowFrame frame = ResolveTextRowFrame(c.Exclusions, 0, 300, 700, 12, c.MinimumWidth);
    EXPECT_NEAR(frame.Gap, c.Gap, 1e-9);
    ASSERT_TRUE(frame.Intervals);
    EXPECT_EQ(*frame.Intervals, c.Intervals);
  }
  // A picture reaching down forever cannot be cleared.
  const TextExclusion endless{0, 300, 710, -std::numeric_limits<double>::infinity(), 0};
  // The bottom edge lies at minus infinity, so no finite gap clears the picture. The search has to
  // end with an error instead of looping or returning an infinite gap.
  try {
    ResolveTextRowFrame({endless}, 0, 300, 700, 12, 10);
    ADD_FAILURE() << "no error";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Picture exclusion clearance could not advance.");
  }
}

}  // namespace
}  // namespace marlune::pdf
