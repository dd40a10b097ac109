/*
 * Checks what a page records while it is open and what happens to those records when it is
 * flushed. The lifecycle tests fill a LayoutContext first, then call StartPage and FlushPage in
 * that order and look at the stored content or the anchor state. The others work on PdfWriter
 * records directly: when two shadings count as the same and which objects count towards keeping a
 * page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/writer/pages/PageShadings.h"

namespace marlune::pdf {
namespace page_records_test {
namespace {

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

TEST(PageRecords, OpenLayersWrapEveryPageOnce) {
  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(Inputs(options));
  const PdfWriter::OptionalContentLayer draft{"OC1", u"Taslak"};
  // The layers must be open before StartPage, which writes an opening marker for each of them at
  // the head of the page.
  context.openLayers = {draft, {"OC2", u"Notlar"}};
  StartPage(context, options);
  ASSERT_TRUE(context.currentPage);
  EXPECT_EQ(context.currentPage->Layers.size(), 2u);
  // Draft is already on the page, so its marker is written again while the list of layers stays at
  // two.
  BeginLayerContent(context, draft);
  EXPECT_EQ(context.currentPage->Layers.size(), 2u) << "a layer is recorded once";
  EXPECT_EQ(context.content, "/OC /OC1 BDC\n/OC /OC2 BDC\n/OC /OC1 BDC\n");
  FlushPage(context, true);
  ASSERT_EQ(context.pages.size(), 1u);
  const std::string stored = context.contentStore->ReadBytes(context.pages[0].Content);
  // Eight bytes hold exactly two closing operators, one for each layer that StartPage opened;
  // FlushPage appends them before the content is stored.
  EXPECT_EQ(stored.substr(stored.size() - 8), "EMC\nEMC\n");
}

TEST(PageRecords, AFlushedPageReleasesItsAnchorReservations) {
  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(Inputs(options));
  // The values don't matter: the two variables have different addresses, which gives the pictures
  // different keys.
  const int first = 0, second = 0;
  PictureAnchorPlacement onFirst;
  onFirst.Key.Source = &first;
  onFirst.Page = 1;
  PictureAnchorPlacement onSecond;
  onSecond.Key.Source = &second;
  onSecond.Page = 2;
  context.pictureAnchors->Register(onFirst);
  context.pictureAnchors->Register(onSecond);
  StartPage(context, options);
  // This flushes page 1, so just the reservation for page 1 ends; the one for page 2 is still to
  // come.
  FlushPage(context, true);
  const auto& reservations = context.pictureAnchors->Reservations();
  EXPECT_FALSE(reservations.contains(onFirst.Key));
  ASSERT_TRUE(reservations.contains(onSecond.Key));
  EXPECT_EQ(reservations.at(onSecond.Key), 2);
  // The picture stays known: text of later passes still wraps around it.
  EXPECT_TRUE(context.pictureAnchors->Known().contains(onFirst.Key));
}

TEST(PageRecords, ShadingsMatchByCoordinatesAndStops) {
  using core::drawing::OfficeGradientStop;
  const std::vector<OfficeGradientStop> stops{{0, core::OfficeColor{255, 0, 0, 255}},
                                              {1, core::OfficeColor{0, 0, 255, 255}}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  PdfWriter::PageShading linear;
  linear.Stops = stops;
  linear.X0 = nan;
  linear.X1 = 10;
  // Plain floating-point comparison would never match NaN with itself, and such a shading would
  // then fail to match even its own values.
  EXPECT_TRUE(linear.MatchesCoordinatesAndStops(stops, nan, 0, 0, 10, 0, 0)) << "NaN equals NaN";
  EXPECT_FALSE(linear.MatchesCoordinatesAndStops(stops, 0, 0, 0, 10, 0, 0));
  EXPECT_FALSE(linear.MatchesCoordinatesAndStops({stops[0]}, nan, 0, 0, 10, 0, 0));
  EXPECT_FALSE(linear.MatchesRadial(stops, std::nullopt, nan, 0, 0, 10, 0, 0)) << "a linear shading";

  PdfWriter::PageShading radial = linear;
  radial.Radial = true;
  // The colour outside the circle is part of a radial match: a missing one and a different one
  // both count as another shading.
  radial.OutsideColor = core::OfficeColor{0, 255, 0, 255};
  EXPECT_TRUE(radial.MatchesRadial(stops, radial.OutsideColor, nan, 0, 0, 10, 0, 0));
  EXPECT_FALSE(radial.MatchesRadial(stops, std::nullopt, nan, 0, 0, 10, 0, 0));
  EXPECT_FALSE(radial.MatchesRadial(stops, core::OfficeColor{0, 0, 0, 255}, nan, 0, 0, 10, 0, 0));
}

TEST(PageRecords, PicturesAndAnnotationsKeepAPage) {
  PdfWriter::Page page;
  EXPECT_EQ(page.NonContentObjectCount(), 0);
  page.Images.emplace_back();
  page.TextAnnotations.emplace_back();
  page.HighlightAnnotations.emplace_back();
  page.GraphicsStates.Ensure(core::drawing::OfficeBlendMode::Normal, 0.5, 0.5);
  // The image, the two annotations and the graphics state count one each, although the page has no
  // drawn content.
  EXPECT_EQ(page.NonContentObjectCount(), 4);
  EXPECT_TRUE(page.StructElements.empty());
  EXPECT_FALSE(page.StructParentIndex);
  EXPECT_TRUE(PdfWriter::LayoutResult{}.Sections.empty());
}

}  // namespace
}  // namespace page_records_test
}  // namespace marlune::pdf
