/*
 * Checks how header and footer settings reach PdfCreateOptions through a view bound to one side
 * and one page variant. Styled text is screened when a PdfTextRun becomes a PdfFooterSegment. The
 * view reads and writes the options object it shares with the test, and the test reads the result
 * back by page number to see which variant took the change. The last case enters from
 * PdfHeaderBuilder and checks the same options.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "core/drawing/OfficeShape.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfHeaderFooter.h"
#include "pdf/model/running/PdfHeaderFooterBuilder.h"
#include "pdf/model/text/PdfInlineElement.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentNullError;
using marlune::core::OfficeColor;
using marlune::core::drawing::OfficeShape;
using namespace marlune::pdf;
using pdftest::ExpectError;
using pdftest::Pt;

TEST(PdfFooterSegment, StyledRunsRefuseVisualsLinksAndTabsInThatOrder) {
  const auto box = std::make_shared<const PdfInlineBox>(Pt(4), Pt(4), Pt(0), PdfInlineBox::Settings{});
  const struct {
    PdfTextRunPtr run;
    const char* message;
  } cases[] = {
      {PdfTextRun::Inline(box, PdfTextRun::Normal(u"a")),
       "PDF header/footer rich text cannot contain inline visuals. Use the header/footer image or shape APIs "
       "instead."},
      {PdfTextRun::Link(u"a", u"https://x.test"),
       "PDF header/footer rich text cannot contain interactive links."},
      {PdfTextRun::Normal(u"a\tb"), "PDF header/footer rich text cannot contain paragraph tabs."},
  };
  // Each run carries a single forbidden feature, so the message shows which check refused it,
  // while the parameter name stays "styledRun" throughout.
  for (const auto& c : cases)
    ExpectError<ArgumentError>([&] { PdfFooterSegment::RichText(c.run); }, "styledRun", c.message);
  EXPECT_NO_THROW(PdfFooterSegment::RichText(PdfTextRun::Normal(u"Sayfa")));
}

TEST(PdfHeaderFooter, ViewReadsItsSideAndFillsItsVariant) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->UseThemeDefaults = false;
  options->SetHeaderFont(PdfStandardFont::Courier);
  options->SetFooterFontSize(Pt(8));
  options->FooterColor = OfficeColor(9, 9, 9);
  options->SetFooterOffset(Pt(20));

  // The bool picks the side: true reads the header settings, false the footer settings.
  const PdfHeaderFooter header(options, true, PdfRunningContentVariant::Default);
  EXPECT_EQ(header.StandardFont(), PdfStandardFont::Courier);
  EXPECT_TRUE(header.HasExplicitStandardFont());
  EXPECT_EQ(header.FontSize(), options->HeaderFontSize());
  PdfHeaderFooter footer(options, false, PdfRunningContentVariant::EvenPages);
  // Only the header font was set, and that must not show up as an explicit footer font.
  EXPECT_FALSE(footer.HasExplicitStandardFont());
  EXPECT_EQ(footer.FontSize(), Pt(8));
  EXPECT_EQ(footer.Color(), OfficeColor(9, 9, 9));
  EXPECT_EQ(footer.Offset(), Pt(20));
  EXPECT_EQ(footer.Alignment(), options->FooterAlign());

  ExpectError<ArgumentNullError>([&] { footer.SetText(std::nullopt); }, "format");
  ExpectError<ArgumentNullError>([&] { footer.AddShape(nullptr); }, "shape");
  footer.SetText(u"Even {page}");
  // Writing through an EvenPages view also switches on the odd/even split, so page 2 gets the new
  // format while page 3 keeps the default one.
  EXPECT_TRUE(options->DifferentOddAndEvenPages);
  EXPECT_EQ(options->GetFooterFormatForPage(2), u"Even {page}");
  EXPECT_EQ(options->GetFooterFormatForPage(3), u"Page {page} of {pages}");

  // The stored zone lists are copies: later changes to the caller's lists
  // do not reach the options.
  PdfFooterSegmentList center{PdfFooterSegment::RichText(PdfTextRun::Normal(u"Orta"))};
  footer.SetStyledZones(nullptr, &center, nullptr);
  center.clear();
  const auto zones = options->GetFooterZoneSegmentsForPage(2);
  ASSERT_NE(zones, nullptr);
  // A null list leaves its zone unset instead of storing an empty list.
  EXPECT_FALSE(zones->Left.has_value());
  EXPECT_EQ(zones->Center->size(), 1u);
  // The zones belong to the even variant alone; the default footer still reports none.
  EXPECT_TRUE(options->HasEvenPageFooterZoneContent());
  EXPECT_FALSE(options->HasFooterZoneContent());

  footer.AddShape(
      std::make_shared<const PdfHeaderFooterShape>(OfficeShape::Rectangle(10, 10), PdfAlign::Left));
  EXPECT_EQ(options->GetFooterShapesForPage(2).size(), 1u);
  EXPECT_TRUE(options->GetFooterShapesForPage(1).empty());
}

TEST(PdfHeaderFooter, BuilderZonesAndShapesGoThroughTheView) {
  auto options = std::make_shared<PdfCreateOptions>();
  PdfHeaderBuilder builder(nullptr, options);
  // A null callback leaves that zone unset, as the check on Right shows.
  builder.FirstPageStyledZones(
      nullptr, [](PdfHeaderFooterTextBuilder& b) { b.Text(u"Kapak"); }, nullptr);
  EXPECT_TRUE(options->DifferentFirstPage);
  EXPECT_TRUE(options->HasFirstPageHeaderZoneContent());
  EXPECT_FALSE(options->GetHeaderZoneSegmentsForPage(1)->Right.has_value());
  // This call names no variant, so the shape is looked up on page 2, which the first-page setting
  // does not cover.
  builder.Shape(OfficeShape::Rectangle(5, 5), PdfAlign::Right);
  EXPECT_EQ(options->GetHeaderShapesForPage(2).size(), 1u);
}
