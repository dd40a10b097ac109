/*
 * Checks what a raster canvas keeps between calls: the budget that CFF glyph outlines are charged
 * to, the metric scale with its cached font views, and the layers of colour glyphs. The fixture
 * loads two installed fonts, and each test builds its own canvases over a one-pixel image, since
 * measured numbers and contours are compared rather than pixels. Budget and scale can be changed
 * for good by a setter or for a while by a scope object, and the tests follow the value through
 * both. The colour tests add small hand-built tables to a copy of the Liberation Sans bytes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/FontFixture.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/layout/OfficeTextKerning.h"
#include "support/TrackedFontBuilder.h"

using marlune::core::ArgumentNullError;
using marlune::core::ArgumentOutOfRangeError;
using marlune::core::InvalidDataError;
using marlune::core::OfficeColor;
using marlune::core::fonts::OfficeCffOperationBudget;
using marlune::core::fonts::OfficeFontFaceCollection;
using marlune::core::fonts::OfficeTrueTypeFont;
using marlune::core::images::OfficeRasterImage;
using marlune::core::text::OfficePublisherFontMetrics;
using marlune::core::text::OfficeRasterCanvas;
using marlune::core::text::OfficeTextDirection;
using marlune::core::text::OfficeTextKerning;

namespace {

std::shared_ptr<OfficeRasterImage> Pixel() {
  return std::make_shared<OfficeRasterImage>(1, 1);
}

// Font tables store numbers with the high byte first, so U16(0x0102) gives the bytes 01 02. The
// braces build the string from two chars, which keeps zero bytes.
std::string U16(std::uint16_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// The cast of the low half drops the upper 16 bits, so U32(14) gives 00 00 00 0E.
std::string U32(std::uint32_t value) {
  return U16(static_cast<std::uint16_t>(value >> 16)) + U16(static_cast<std::uint16_t>(value));
}

class CanvasBudgets : public ::testing::Test {
 protected:
  void SetUp() override {
    liberationData_ = marlune::test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
    cantarellData_ = marlune::test::LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
    // A skip in SetUp also keeps the test body from running, so the tests can use both fonts
    // without checking them again.
    if (!liberationData_ || !cantarellData_) GTEST_SKIP() << "Liberation Sans or Cantarell is not installed";
    liberation_ = OfficeTrueTypeFont::TryLoad(liberationData_);
    ASSERT_TRUE(faces_.TryAdd(u"Cantarell", cantarellData_, 0));
  }

  std::shared_ptr<const std::string> liberationData_;
  std::shared_ptr<const std::string> cantarellData_;
  OfficeTrueTypeFont::Face liberation_;
  // Canvases get this collection by pointer. They are locals of the test bodies, so they are gone
  // before the fixture is destroyed.
  OfficeFontFaceCollection faces_;
};

TEST_F(CanvasBudgets, CffOutlinesAreChargedToTheCanvasBudget) {
  OfficeRasterCanvas canvas(Pixel(), liberation_, &faces_);
  // Held as a pointer, so that later checks can compare identity: the canvas must return to this
  // very budget, not to an equal one.
  const OfficeRasterCanvas::CffBudget own = canvas.CffOperationBudget();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Limit(), 1'000'000);
  canvas.MeasureTextPaintBounds(0, u"Cantarell", 12, u"Hamburg");
  const std::int64_t spent = own->Used();
  // "Hamburg" has seven letters, so more than seven means that an outline costs more than one
  // operation per glyph.
  EXPECT_GT(spent, 7);
  // TrueType outlines cost nothing.
  OfficeRasterCanvas trueType(Pixel(), liberation_);
  // With a limit of zero a single charged operation would already exceed the budget, so the
  // measurement below succeeds only if nothing is charged.
  trueType.UseCffOperationBudget(std::make_shared<OfficeCffOperationBudget>(0));
  EXPECT_LT(trueType.MeasureTextPaintBounds(0, u"", 12, u"Hamburg").Start, 0);

  // A scope charges another budget and puts the canvas's own back.
  auto tiny = std::make_shared<OfficeCffOperationBudget>(5);
  {
    OfficeRasterCanvas::CffExecutionScope scope(canvas, tiny);
    EXPECT_EQ(canvas.CffOperationBudget(), tiny);
    try {
      // "Köln" shares no letter with "Hamburg", so outlines kept from the first measurement could
      // not answer this call without charging the tiny budget.
      canvas.MeasureTextPaintBounds(0, u"Cantarell", 12, u"Köln");
      FAIL() << "a budget of five operations cannot outline a glyph";
    } catch (const InvalidDataError& error) {
      EXPECT_STREQ(error.what(), "The CFF CharString operation budget was exceeded.");
    }
    scope.Dispose();
    EXPECT_EQ(canvas.CffOperationBudget(), own);
    // A second Dispose must change nothing, and neither may leaving the block, which is checked
    // after the brace.
    scope.Dispose();
    EXPECT_EQ(canvas.CffOperationBudget(), own);
  }
  EXPECT_EQ(canvas.CffOperationBudget(), own);
  // Unlike the scope, this call replaces the budget until the next one, so the canvas's own must
  // be set again before the text below is prepared.
  EXPECT_EQ(canvas.UseCffOperationBudget(tiny), tiny);
  EXPECT_THROW(canvas.UseCffOperationBudget(nullptr), ArgumentNullError);

  // Prepared CFF text shares the canvas budget.
  canvas.UseCffOperationBudget(own);
  // Kerning is requested because text with neither features nor a shaping provider is not prepared
  // at all, and the result would be null.
  const auto prepared =
      canvas.PrepareRichText(u"Bremen", OfficeTextKerning::KerningOn().get(), 0, u"Cantarell", 12);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->CffOperationBudget(), own);
  // Read after the preparation, so the increase below comes from the contours alone.
  const std::int64_t before = own->Used();
  EXPECT_FALSE(prepared->GetContours(0, 0, 12, 1000000, {}).empty());
  EXPECT_GT(own->Used(), before);
}

TEST_F(CanvasBudgets, MetricScaleViewsFacesAndEmptiesTheCaches) {
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  EXPECT_EQ(canvas.FontMetricScale(), 1);
  for (const double bad :
       {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(canvas.SetFontMetricScale(bad), ArgumentOutOfRangeError) << bad;
  }
  // At scale 1 the face itself is returned, not a view. This also shows that the refused values
  // left the scale alone.
  EXPECT_EQ(canvas.ResolveMetricScale(liberation_), liberation_);

  const double width = canvas.MeasureText(u"Izmir", 0, u"", 12);
  const auto unscaled = canvas.MeasurePublisherFont(u"Izmir", 12, 0, u"");
  {
    OfficeRasterCanvas::FontMetricScaleScope scope(canvas, 2);
    EXPECT_EQ(canvas.FontMetricScale(), 2);
    const OfficeRasterCanvas::Font view = canvas.ResolveMetricScale(liberation_);
    ASSERT_TRUE(view);
    EXPECT_NE(view, liberation_);
    EXPECT_EQ(view->OutputScale(), 2);
    // Compares addresses: the view is another font object but shares the outlines of its face.
    EXPECT_EQ(&view->Outlines(), &liberation_->Outlines());
    EXPECT_EQ(canvas.ResolveMetricScale(liberation_), view) << "one view per face";
    // Widths are linear; line metrics lie on the grid of the nominal size.
    EXPECT_DOUBLE_EQ(canvas.MeasureText(u"Izmir", 0, u"", 12), width);
    const auto scaled = canvas.MeasurePublisherFont(u"Izmir", 12, 0, u"");
    ASSERT_TRUE(scaled && unscaled);
    // Size 12 at scale 2 has the nominal size 12 / 2 = 6. The metrics are fitted to the grid at 6
    // and then doubled, which can differ from fitting them at 12.
    const auto nominal = OfficePublisherFontMetrics::Resolve(*liberation_, 6);
    EXPECT_DOUBLE_EQ(scaled->Ascent, nominal->Ascent * 2);
    EXPECT_DOUBLE_EQ(scaled->GridAscent, nominal->GridAscent * 2);
    // The same value keeps the views.
    canvas.SetFontMetricScale(2);
    EXPECT_EQ(canvas.ResolveMetricScale(liberation_), view);
    // A different value must drop the cached views, otherwise the canvas would go on handing out
    // faces scaled by 2.
    canvas.SetFontMetricScale(3);
    EXPECT_NE(canvas.ResolveMetricScale(liberation_), view);
    EXPECT_EQ(canvas.ResolveMetricScale(liberation_)->OutputScale(), 3);
  }
  // The scope puts back the value it found, 1, although the scale was changed to 3 while it was
  // open.
  EXPECT_EQ(canvas.FontMetricScale(), 1);
  // Scaling a view back to 1 gives the original face, not a new view with scale 1.
  EXPECT_EQ(OfficeTrueTypeFont::ForOutputScale(OfficeTrueTypeFont::ForOutputScale(liberation_, 2), 1),
            liberation_);
}

TEST_F(CanvasBudgets, ColourGlyphsGiveTheirLayers) {
  // "A" drawn as two layers: the outline of "B" in the palette's red, then
  // that of "C" in the text colour.
  const auto& outlines = liberation_->Outlines();
  const std::uint16_t a = static_cast<std::uint16_t>(outlines.GlyphIndex(U'A'));
  const std::uint16_t b = static_cast<std::uint16_t>(outlines.GlyphIndex(U'B'));
  const std::uint16_t c = static_cast<std::uint16_t>(outlines.GlyphIndex(U'C'));
  // The offsets follow from the field widths: the header takes 2 + 2 + 4 + 4 + 2 = 14 bytes, and
  // the single glyph record of 6 bytes puts the layers at 20. Adding a glyph record moves the
  // second offset.
  const std::string colr = U16(0) + U16(1) + U32(14) + U32(20) + U16(2) + U16(a) + U16(0) + U16(2) + U16(b) +
                           U16(0) + U16(c) + U16(0xFFFF);
  // The explicit length of 4 is needed because the literal starts with a zero byte, which would
  // otherwise end the string at once.
  const std::string cpal =
      U16(0) + U16(1) + U16(1) + U16(1) + U32(14) + U16(0) + std::string("\x00\x00\xFF\xFF", 4);
  const auto colour =
      OfficeTrueTypeFont::TryLoad(std::make_shared<const std::string>(marlune::test::WithSfntTable(
          marlune::test::WithSfntTable(*liberationData_, "COLR", colr), "CPAL", cpal)));
  ASSERT_TRUE(colour);
  OfficeRasterCanvas canvas(Pixel(), colour);
  // Blue differs from the red of the palette, so a layer's colour tells where it was taken from.
  const OfficeColor blue(0, 0, 255);
  std::vector<OfficeRasterCanvas::ColorLayer> layers;
  ASSERT_TRUE(canvas.TryGetResolvedColorTextContours(u"AB", OfficeTextDirection::Auto, nullptr, 10, 20, 5,
                                                     colour, blue, layers));
  // Two layers come from "A" and one from the plain "B", in text order.
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].Color.R(), 255);
  EXPECT_EQ(layers[0].Color.B(), 0);
  EXPECT_EQ(layers[1].Color.B(), 255) << "the text colour";
  EXPECT_EQ(layers[2].Color.B(), 255) << "a plain glyph among colour ones";
  // Each layer sits where its glyph is drawn.
  EXPECT_EQ(layers[0].Outline, canvas.GetBoundedTextContours(colour, 10, 20, 5, u"B"));
  EXPECT_EQ(layers[1].Outline, canvas.GetBoundedTextContours(colour, 10, 20, 5, u"C"));
  // Both layers of "A" share its origin at x = 5. The next glyph starts after the advance of "A"
  // itself, not that of "B" or "C", whose outlines were drawn.
  const double advance = outlines.AdvanceWidth(a) * 10.0 / outlines.UnitsPerEm();
  EXPECT_EQ(layers[2].Outline, canvas.GetBoundedTextContours(colour, 10, 20, 5 + advance, u"B"));

  // Text without colour glyphs, and faces without colour data, have none.
  EXPECT_FALSE(canvas.TryGetResolvedColorTextContours(u"BC", OfficeTextDirection::Auto, nullptr, 10, 0, 0,
                                                      colour, blue, layers));
  // The vector still held the three layers of the earlier call, so a refusal must also empty it.
  EXPECT_TRUE(layers.empty());
  // The canvas was built with the colour face, but the face passed in decides.
  EXPECT_FALSE(canvas.TryGetResolvedColorTextContours(u"AB", OfficeTextDirection::Auto, nullptr, 10, 0, 0,
                                                      liberation_, blue, layers));
}

TEST_F(CanvasBudgets, ColourLayersReachIntoThePaintBounds) {
  // "a" drawn as one layer, the outline of "p": its paint reaches down to
  // the descender of "p", below the nominal extent of plain "a".
  const auto& outlines = liberation_->Outlines();
  const std::uint16_t a = static_cast<std::uint16_t>(outlines.GlyphIndex(U'a'));
  const std::uint16_t p = static_cast<std::uint16_t>(outlines.GlyphIndex(U'p'));
  // One layer in the text colour; the offsets stay 14 and 20 because there is again a single glyph
  // record.
  const std::string colr =
      U16(0) + U16(1) + U32(14) + U32(20) + U16(1) + U16(a) + U16(0) + U16(1) + U16(p) + U16(0xFFFF);
  const std::string cpal =
      U16(0) + U16(1) + U16(1) + U16(1) + U32(14) + U16(0) + std::string("\x00\x00\xFF\xFF", 4);
  const auto colour =
      OfficeTrueTypeFont::TryLoad(std::make_shared<const std::string>(marlune::test::WithSfntTable(
          marlune::test::WithSfntTable(*liberationData_, "COLR", colr), "CPAL", cpal)));
  ASSERT_TRUE(colour);
  OfficeRasterCanvas plain(Pixel(), liberation_);
  OfficeRasterCanvas coloured(Pixel(), colour);
  const OfficeRasterCanvas::Extent plainA = plain.MeasureTextPaintBounds(0, u"", 100, u"a");
  const OfficeRasterCanvas::Extent plainP = plain.MeasureTextPaintBounds(0, u"", 100, u"p");
  const OfficeRasterCanvas::Extent colourA = coloured.MeasureTextPaintBounds(0, u"", 100, u"a");
  // At size 100 the nominal line reaches 84 above the baseline and 16 below it.
  EXPECT_DOUBLE_EQ(plainA.End, 16) << "the nominal descent";
  // If "p" stayed within the nominal 16, the comparison below would hold even with the layers
  // ignored.
  ASSERT_GT(plainP.End, 16);
  EXPECT_DOUBLE_EQ(colourA.End, plainP.End);
}

}  // namespace
