#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/FontFixture.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/outlines/GlyphOutlineFont.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/canvas/OfficeStrokeFont.h"
#include "core/text/layout/OfficeTextKerning.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"

using marlune::core::fonts::OfficeFontFaceCollection;
using marlune::core::fonts::OfficeFontFallbackRun;
using marlune::core::fonts::OfficeTrueTypeFont;
using marlune::core::images::OfficeImageExportDiagnostic;
using marlune::core::images::OfficeRasterImage;
using marlune::core::text::OfficePublisherFontMetrics;
using marlune::core::text::OfficeRasterCanvas;
using marlune::core::text::OfficeStrokeFont;
using marlune::core::text::OfficeTextDirection;
using marlune::core::text::OfficeTextKerning;

namespace office_raster_canvas_test {

namespace {

constexpr const char* kLiberation = "liberation2/LiberationSans-Regular.ttf";
constexpr const char* kDejaVu = "dejavu/DejaVuSans.ttf";

std::shared_ptr<OfficeRasterImage> Pixel() {
  return std::make_shared<OfficeRasterImage>(1, 1);
}

class RasterCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    liberation_ = OfficeTrueTypeFont::TryLoad(marlune::test::LoadInstalledFont(kLiberation));
    dejaVu_ = OfficeTrueTypeFont::TryLoad(marlune::test::LoadInstalledFont(kDejaVu));
    if (!liberation_ || !dejaVu_) GTEST_SKIP() << "Liberation Sans or DejaVu Sans is not installed";
  }

  OfficeTrueTypeFont::Face liberation_;
  OfficeTrueTypeFont::Face dejaVu_;
};

TEST_F(RasterCanvas, MeasuresWithTheFontsNominalAdvances) {
  // At 20.48 pt one font unit of Liberation Sans is 0.01 pt.
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  EXPECT_NEAR(canvas.MeasureText(u"H", 0, u"", 20.48), 14.79, 1e-9);
  EXPECT_NEAR(canvas.MeasureText(u"AV", 0, u"", 20.48), 27.32, 1e-9);
  // Without a provider only explicit features shape the text: kerned.
  const double kerned =
      canvas.MeasureTextWithFeatures(u"AV", OfficeTextKerning::KerningOn().get(), 0, u"", 20.48);
  EXPECT_LT(kerned, 27.32 - 0.5);
  EXPECT_NEAR(canvas.MeasureTextWithFeatures(u"AV", nullptr, 0, u"", 20.48), 27.32, 1e-9);

  // Plain measuring is at least at size 1, positioned at 0.1.
  EXPECT_DOUBLE_EQ(canvas.MeasureText(u"H", 0, u"", 0.5), 0.72216796875);
  EXPECT_DOUBLE_EQ(canvas.MeasurePositionedText(u"H", OfficeTextDirection::Auto, nullptr, 0, u"", 0.5),
                   0.361083984375);
  EXPECT_EQ(canvas.MeasureText(u"", 0, u"", 12), 0);
}

TEST_F(RasterCanvas, TextNoFontShowsIsMeasuredWithTheStrokeFont) {
  EXPECT_DOUBLE_EQ(OfficeStrokeFont::MeasureStrokeText(u"AB", 14), 21.8);
  EXPECT_DOUBLE_EQ(OfficeStrokeFont::MeasureStrokeText(u" ", 7), 3);
  EXPECT_EQ(OfficeStrokeFont::MeasureStrokeText(u"", 7), 0);
  // Liberation Sans has no CJK: two characters of the stroke font.
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  EXPECT_DOUBLE_EQ(canvas.MeasureText(u"\u4E00\u4E01", 0, u"", 14), 21.8);
}

TEST_F(RasterCanvas, ArabicThroughTheFallbackIsReportedOnce) {
  std::vector<OfficeImageExportDiagnostic> sink;
  OfficeRasterCanvas canvas(Pixel(), dejaVu_, nullptr, nullptr, std::nullopt, &sink, std::string("label"));
  const std::u16string arabic = u"\u0645\u0631\u062D\u0628\u0627";
  const double width = canvas.MeasureText(arabic, 0, u"", 12);
  EXPECT_GT(width, 0);
  EXPECT_EQ(canvas.MeasurePositionedText(arabic, OfficeTextDirection::Auto, nullptr, 0, u"", 12), width);
  ASSERT_EQ(sink.size(), 1u);
  EXPECT_EQ(sink[0].Code(), "image-text-shaping-fallback");
  EXPECT_EQ(sink[0].Source(), "label");
  EXPECT_EQ(sink[0].Message(),
            "Rendered complex text with the dependency-free Arabic-script and bidirectional fallback. Supply "
            "TextShapingProvider for full OpenType shaping.");
  // A second canvas over the same sink and source adds nothing.
  OfficeRasterCanvas again(Pixel(), dejaVu_, nullptr, nullptr, std::nullopt, &sink, std::string("label"));
  again.MeasureText(arabic, 0, u"", 12);
  EXPECT_EQ(sink.size(), 1u);
}

TEST_F(RasterCanvas, FallbackRunsAreMeasuredOneByOne) {
  OfficeFontFaceCollection faces;
  ASSERT_TRUE(faces.TryAdd(u"Liberation", liberation_->Data(), 0));
  OfficeRasterCanvas canvas(Pixel(), dejaVu_, &faces);

  const auto plan = [](std::vector<OfficeFontFallbackRun> runs) {
    return std::make_shared<const std::vector<OfficeFontFallbackRun>>(std::move(runs));
  };
  const OfficeFontFallbackRun arial{u"x", u"Arial", u"Arial"};
  EXPECT_FALSE(canvas.ShouldUseFallbackRuns(plan({arial}), u" arial "));
  EXPECT_TRUE(canvas.ShouldUseFallbackRuns(plan({arial}), u"Other"));
  EXPECT_TRUE(canvas.ShouldUseFallbackRuns(plan({arial, arial}), u"Arial"));
  EXPECT_FALSE(canvas.ShouldUseFallbackRuns(plan({}), u"Arial"));

  // The registered face serves its family; text it lacks goes to the
  // default face, run by run.
  EXPECT_NEAR(canvas.MeasureText(u"H", 0, u"Liberation", 20.48), 14.79, 1e-9);
  // Georgian: in DejaVu Sans only.
  ASSERT_TRUE(!liberation_->HasGlyph(U'\u10D0') && dejaVu_->HasGlyph(U'\u10D0'));
  const double mixed = canvas.MeasureText(u"H\u10D0", 0, u"Liberation", 12);
  OfficeRasterCanvas dejaVuOnly(Pixel(), dejaVu_);
  EXPECT_NEAR(mixed,
              canvas.MeasureText(u"H", 0, u"Liberation", 12) + dejaVuOnly.MeasureText(u"\u10D0", 0, u"", 12),
              1e-9);

  // Right-to-left runs come last to first.
  const auto visual =
      canvas.PlanVisualFallbackRuns(u"ab \u05D0\u05D1", OfficeTextDirection::Auto, 0, u"Liberation");
  ASSERT_FALSE(visual.empty());
  EXPECT_EQ(visual.front().Run.Text, u"ab ");
  EXPECT_EQ(visual.back().Direction, OfficeTextDirection::RightToLeft);
}

TEST_F(RasterCanvas, InstalledFacesServeTheirFamilyAndStyle) {
  const auto bold =
      OfficeTrueTypeFont::TryLoad(marlune::test::LoadInstalledFont("liberation2/LiberationSans-Bold.ttf"));
  if (!bold) GTEST_SKIP() << "Liberation Sans Bold is not installed";
  // "t" and "r" are wider in the bold face.
  const std::u16string text = u"trtr";
  OfficeRasterCanvas regularOnly(Pixel(), liberation_);
  OfficeRasterCanvas boldOnly(Pixel(), bold);
  OfficeRasterCanvas dejaVuOnly(Pixel(), dejaVu_);
  const double regular = regularOnly.MeasureText(text, 0, u"", 12);
  const double wide = boldOnly.MeasureText(text, 0, u"", 12);
  ASSERT_GT(wide, regular);

  // Without registered faces a named family is searched among the installed
  // ones, face by style; the default face serves only what none shows.
  OfficeRasterCanvas canvas(Pixel(), dejaVu_);
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 0, u"Liberation Sans", 12), regular);
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 1, u"Liberation Sans", 12), wide);
  EXPECT_DOUBLE_EQ(
      canvas.MeasurePositionedText(text, OfficeTextDirection::Auto, nullptr, 1, u"Liberation Sans", 12),
      wide);
  const double dejaVu = dejaVuOnly.MeasureText(text, 0, u"", 12);
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 0, u"Vantrelox Missing", 12), dejaVu);
  // OpenType/CFF files are not among the installed faces.
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 0, u"Cantarell", 12), dejaVu);
  // A family that is not installed takes its installed twin, one without
  // a twin the default face.
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 0, u"Arial", 12), regular);
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 1, u"Arial", 12), wide);
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 0, u"Verdana", 12), dejaVu);
  if (const auto carlito =
          OfficeTrueTypeFont::TryLoad(marlune::test::LoadInstalledFont("crosextra/Carlito-Regular.ttf"))) {
    EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 0, u"Calibri", 12),
                     OfficeRasterCanvas(Pixel(), carlito).MeasureText(text, 0, u"", 12));
  }
  // Georgian is in no Liberation face: the default face's.
  EXPECT_DOUBLE_EQ(canvas.MeasureText(u"\u10D0", 0, u"Liberation Sans", 12),
                   dejaVuOnly.MeasureText(u"\u10D0", 0, u"", 12));
}

TEST_F(RasterCanvas, RegisteredOpenTypeCffFacesMeasureWithTheirOwnGlyphs) {
  const auto cantarell = marlune::test::LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  if (!cantarell) GTEST_SKIP() << "Cantarell is not installed";
  OfficeFontFaceCollection faces;
  ASSERT_TRUE(faces.TryAdd(u"Cantarell", cantarell, 0));
  OfficeRasterCanvas canvas(Pixel(), dejaVu_, &faces);

  const std::u16string text = u"Ğİ ğüşıöç";
  const auto outlines = marlune::core::fonts::GlyphOutlineFont::ForData(cantarell);
  std::int64_t units = 0;
  for (const char16_t c : text) units += outlines->AdvanceWidth(outlines->GlyphIndex(c));
  EXPECT_DOUBLE_EQ(canvas.MeasureText(text, 0, u"Cantarell", 10), units * 10.0 / 1000);
  OfficeRasterCanvas dejaVuOnly(Pixel(), dejaVu_);
  EXPECT_NE(canvas.MeasureText(text, 0, u"Cantarell", 10), dejaVuOnly.MeasureText(text, 0, u"", 10));
  // Its outlines give the ink.
  const auto ink = canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, 0, u"Cantarell", 10, u"H");
  ASSERT_TRUE(ink.HasValue());
  EXPECT_LT(ink.Right, outlines->AdvanceWidth(outlines->GlyphIndex(U'H')) * 10.0 / 1000);
}

TEST_F(RasterCanvas, PreparedShapingIsMeasuredAsDrawnAndRestored) {
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  const auto kerning = OfficeTextKerning::KerningOn();
  // Without a provider or features nothing is shaped, so nothing prepares;
  // a style the face does not have is refused too.
  EXPECT_EQ(canvas.PrepareRichText(u"AV", nullptr, 0, u"", 20.48), nullptr);
  EXPECT_EQ(canvas.PrepareRichText(u"AV", kerning.get(), 1, u"", 20.48), nullptr);
  EXPECT_EQ(canvas.PrepareRichText(u"", kerning.get(), 0, u"", 20.48), nullptr);
  const auto prepared = canvas.PrepareRichText(u"AV", kerning.get(), 0, u"", 20.48);
  ASSERT_TRUE(prepared);
  const double kerned = prepared->Measure(20.48);
  EXPECT_LT(kerned, 27.32 - 0.5);

  {
    const auto scope = canvas.PushPreparedShaping(prepared);
    EXPECT_DOUBLE_EQ(canvas.MeasureText(u"AV", 0, u"", 20.48), kerned);
    // Only for its own text.
    EXPECT_NEAR(canvas.MeasureText(u"VA", 0, u"", 20.48), 27.32, 1e-9);
  }
  EXPECT_EQ(canvas.PreparedShaping(), nullptr);
  EXPECT_NEAR(canvas.MeasureText(u"AV", 0, u"", 20.48), 27.32, 1e-9);
}

TEST_F(RasterCanvas, PublisherFontMetricsComeFromTheResolvedFont) {
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  const auto metrics = canvas.MeasurePublisherFont(u"x", 12, 0, u"");
  const auto expected = OfficePublisherFontMetrics::Resolve(*liberation_, 12);
  ASSERT_TRUE(metrics && expected);
  EXPECT_EQ(metrics->Ascent, 11.255859375);
  EXPECT_EQ(metrics->BaselineOffset, expected->BaselineOffset);
  // Text no font shows has no metrics.
  EXPECT_FALSE(canvas.MeasurePublisherFont(u"\u4E00", 12, 0, u""));
}

TEST_F(RasterCanvas, InkAndPaintFollowTheGlyphOutlines) {
  // "H" at 20.48 pt: x 168 to 1312 and 1409 units high, baseline of the
  // line frame at 0.84 × 20.48 = 17.2032.
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  const auto ink = canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, 0, u"", 20.48, u"H");
  ASSERT_TRUE(ink.HasValue());
  EXPECT_NEAR(ink.Left, 1.68, 1e-9);
  EXPECT_NEAR(ink.Top, 3.1132, 1e-9);
  EXPECT_NEAR(ink.Right, 13.12, 1e-9);
  EXPECT_NEAR(ink.Bottom, 17.2032, 1e-9);
  const auto horizontal =
      canvas.MeasureTextLineHorizontalPaintBoundsWithFeatures(nullptr, 0, u"", 20.48, u"H");
  EXPECT_EQ(horizontal.Start, 0);
  EXPECT_NEAR(horizontal.End, 14.79, 1e-9);
  const auto paint = canvas.MeasureTextPaintBounds(0, u"", 20.48, u"H");
  EXPECT_NEAR(paint.Start, -17.2032, 1e-9);
  EXPECT_NEAR(paint.End, 3.2768, 1e-9);
  EXPECT_FALSE(canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, 0, u"", 20.48, u"  ").HasValue());

  // The regular face drawn italic is sheared, drawn bold widened by 1/24 em.
  const auto italic = canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, 2, u"", 20.48, u"H");
  EXPECT_NEAR(italic.Left, 2.400896, 1e-9);
  EXPECT_NEAR(italic.Right, 16.940696, 1e-9);
  const auto bold = canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, 1, u"", 20.48, u"H");
  EXPECT_NEAR(bold.Right, 13.12 + 20.48 / 24, 1e-9);

  // An accent rises above the nominal 0.84 em.
  OfficeRasterCanvas dejaVu(Pixel(), dejaVu_);
  EXPECT_NEAR(dejaVu.MeasureTextPaintBounds(0, u"", 20.48, u"\u00C9").Start, -18.99, 1e-9);
}

TEST_F(RasterCanvas, LinePaintRectanglesAddTheirDecorations) {
  using marlune::core::text::OfficeTextDecorationStyle;
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  const double width = canvas.MeasureText(u"Hx", 0, u"", 12);
  const auto boxes = canvas.TextLinePaintBoundsWithFeatures(
      u"Hx", nullptr, 0, u"", 12, OfficeTextDecorationStyle::Double, OfficeTextDecorationStyle::None);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_DOUBLE_EQ(boxes[1].Left, -0.5);
  EXPECT_DOUBLE_EQ(boxes[1].Top, 8.82);
  EXPECT_DOUBLE_EQ(boxes[1].Right, width + 0.5);
  EXPECT_DOUBLE_EQ(boxes[1].Bottom, 11.82);
  EXPECT_EQ(canvas
                .TextLinePaintBoundsWithFeatures(u" ", nullptr, 0, u"", 12, OfficeTextDecorationStyle::Single,
                                                 OfficeTextDecorationStyle::Single)
                .size(),
            2u);

  // Text no font has is bounded by the stroke font's dots.
  const auto stroke = canvas.MeasureTextLineInkBoundsWithFeatures(nullptr, 0, u"", 14, u"\u4E00");
  const auto expected = OfficeStrokeFont::MeasureStrokeTextBounds(u"\u4E00", 1, false, false, 14, 0, 0);
  ASSERT_TRUE(stroke.HasValue());
  EXPECT_EQ(stroke.Right, expected.Right);
  // The fallback glyph's top row has dots: half a 2-wide cell down, less
  // half of the 1-wide stroke; its five columns end at 4.5 + 0.5.
  EXPECT_DOUBLE_EQ(expected.Top, 0.5);
  EXPECT_DOUBLE_EQ(expected.Right, 9.5);
}

TEST_F(RasterCanvas, DrawingTextMetricsMeasureThroughTheCanvas) {
  OfficeRasterCanvas canvas(Pixel(), liberation_);
  const auto metrics = canvas.CreateDrawingTextMetrics();
  EXPECT_NEAR(metrics.Measure()(u"H", 20.48, u"", 0), 14.79, 1e-9);
  EXPECT_NEAR(metrics.Paint()(u"H", 20.48, u"", 0).Start, -17.2032, 1e-9);
  ASSERT_TRUE(metrics.PublisherFont());
  EXPECT_EQ(metrics.PublisherFont()(u"x", 12, u"", 0)->Ascent, 11.255859375);
  EXPECT_TRUE(metrics.Measurement().HasPrepare());
  EXPECT_FALSE(metrics.Measurement().PublisherContext());
  EXPECT_TRUE(metrics.Measurement().ForPublisherContext().PublisherContext());

  // A segment's paint takes in its underline, and its horizontal paint is
  // that of its prepared glyphs.
  ASSERT_TRUE(metrics.SegmentPaint());
  const marlune::core::text::OfficeRichTextRun underlined(u"H", 20.48, marlune::core::OfficeColor(0, 0, 0),
                                                          false, false, true);
  const marlune::core::text::OfficeRichTextSegment segment(u"H", 14.79, underlined);
  const auto paint = metrics.SegmentPaint()(segment, 20.48);
  ASSERT_TRUE(paint);
  EXPECT_NEAR(paint->Start, -17.2032, 1e-9);
  EXPECT_GT(paint->End, 0.02 * 20.48);
  const auto prepared = canvas.PrepareRichText(u"AV", OfficeTextKerning::KerningOn().get(), 0, u"", 20.48);
  ASSERT_TRUE(prepared);
  const marlune::core::text::OfficeRichTextSegment kerned =
      marlune::core::text::OfficeRichTextSegment(u"AV", 0, underlined).WithLayout(u"AV", 0, prepared);
  EXPECT_NEAR(metrics.SegmentHorizontalPaint()(kerned, 20.48).End, prepared->Measure(20.48), 1e-9);
  EXPECT_EQ(canvas.PreparedShaping(), nullptr);
}

TEST_F(RasterCanvas, RasterBaselineIsTheFontsOwn) {
  // Liberation Sans's Windows ascent (1854 of 2048 units), on the 600-dpi
  // grid (0.12 pt), sets the baseline, not the line frame's nominal 0.84 of
  // the size.
  const auto metrics = OfficePublisherFontMetrics::Resolve(*liberation_, 12);
  ASSERT_TRUE(metrics);
  const double baseline = OfficeRasterCanvas::ResolveRasterBaseline(liberation_, 12);
  EXPECT_DOUBLE_EQ(baseline, metrics->BaselineOffset);
  EXPECT_NEAR(baseline, 1854.0 / 2048 * 12, 0.12);
  EXPECT_LE(baseline, metrics->Ascent + metrics->Descent);
  // Without a font the line is as high as the size.
  EXPECT_DOUBLE_EQ(OfficeRasterCanvas::ResolveRasterBaseline(nullptr, 12), 9.6);
}

TEST(RasterCanvasContours, PointBudgetCountsEveryContour) {
  struct Case {
    std::vector<std::size_t> Sizes;
    std::size_t Limit;
    bool Refused;
  };
  const Case cases[] = {
      {{3, 2}, 5, false}, {{3, 3}, 5, true}, {{}, 0, false}, {{1}, 0, true}, {{0, 0, 4}, 4, false},
  };
  for (const Case& c : cases) {
    OfficeRasterCanvas::Contours contours;
    for (std::size_t size : c.Sizes) contours.emplace_back(size);
    try {
      OfficeRasterCanvas::EnsureBoundedContourPoints(contours, c.Limit);
      EXPECT_FALSE(c.Refused) << c.Limit;
    } catch (const marlune::core::InvalidOperationError& error) {
      EXPECT_TRUE(c.Refused) << c.Limit;
      EXPECT_STREQ(error.what(), "Font outline expansion exceeded the configured point budget.");
    }
  }
}

}  // namespace
}  // namespace office_raster_canvas_test
