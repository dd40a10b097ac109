/*
 * Checks the measuring functions that CreateDrawingTextMetrics bundles for drawing text: widths,
 * vertical and horizontal ink, prepared glyph runs and line metrics. Standard fonts are measured
 * with the writer's widths, while registered families are measured on canvases held in a cache
 * that several bundles can share. Tests that need a family register it in the options before
 * creating the bundle. Results are compared with plain font units, with the writer's own
 * measurement or with one another. Fonts come from the system, and a test is skipped when its font
 * is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/layout/OfficeTextKerning.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/writer/content/DrawingTextMetrics.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

using marlune::core::fonts::PdfEmbeddedFontFamily;
using marlune::core::fonts::PdfExternalTextShaper;
using marlune::core::text::OfficeTextKerning;
using marlune::pdf::PdfCreateOptions;
using marlune::pdf::PdfTextRun;
using marlune::pdf::PdfWriter::CreateDrawingTextMetrics;
using marlune::pdf::PdfWriter::DrawingTextMeasurementCanvases;

namespace {

// GoogleTest builds a new fixture for each test, so options and canvas cache start out empty and
// the canvas counts below can be exact.
class DrawingTextMetrics : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto installed = PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
    // A skip in SetUp also keeps the test body from running, so the bodies may rely on regular_
    // being set.
    if (!installed) GTEST_SKIP() << "Liberation Sans is not installed";
    regular_ = installed->Regular();
    options_.DefaultFontEmbeddingEnabled = false;
  }

  // Liberation Sans registered with its regular face only, so that bold
  // and italic are synthesised.
  void RegisterLiberation() {
    options_.RegisterNamedFontFamily(PdfEmbeddedFontFamily::Create("Liberation Sans", regular_));
  }

  std::shared_ptr<const std::string> regular_;
  PdfCreateOptions options_;
  std::shared_ptr<DrawingTextMeasurementCanvases> canvases_ =
      std::make_shared<DrawingTextMeasurementCanvases>();
};

TEST_F(DrawingTextMetrics, StandardFontsMeasureWithTheWritersWidths) {
  // Three glyphs of 278/1000 em at 12 points give 3 x 0.278 x 12 = 10.008.
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  // Helvetica's "I" is 278/1000 em.
  EXPECT_NEAR(metrics.Measure()(u"III", 12, u"Helvetica", 0), 10.008, 1e-9);
  // A standard font must not create a canvas; the writer's width table is enough.
  EXPECT_EQ(canvases_->Count(), 0u);
  EXPECT_EQ(metrics.Measure()(u"", 12, u"Helvetica", 0), 0);
  // Its ink from the core fonts' glyph boxes, within the em box.
  const auto paint = metrics.Paint()(u"I", 10, u"Helvetica", 0);
  // Paint is measured from the baseline: Start is negative above it and End is positive below. At
  // size 10 the "I" therefore rises more than 0.6 em.
  EXPECT_LT(paint.Start, -6);
  EXPECT_GE(paint.End, 0);
}

TEST_F(DrawingTextMetrics, RegisteredFamiliesMeasureOnACanvasOverTheirData) {
  RegisterLiberation();
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  // "I" is 569 of 2,048 units.
  const double canvas = metrics.Measure()(u"III", 12, u"Liberation Sans", 0);
  // 3 x 569 x 12 / 2048 = 10.001953125, without rounding to 1/1000 em. The divisor is a power of
  // two, so the value is exact in binary.
  EXPECT_DOUBLE_EQ(canvas, 10.001953125);
  EXPECT_EQ(canvases_->Count(), 1u);
  // Measuring again must find the first canvas, so the count stays at 1.
  EXPECT_DOUBLE_EQ(metrics.Measure()(u"III", 12, u"Liberation Sans", 0), canvas);
  EXPECT_EQ(canvases_->Count(), 1u);

  // The writer rounds each advance to 1/1000 em: the same text differs by
  // at most half a unit a glyph.
  PdfTextRun::Parameters parameters;
  parameters.text = u"III";
  parameters.fontFamily = u"Liberation Sans";
  parameters.fontSize = marlune::core::OfficeLength::FromPoints(12);
  const double writer = marlune::pdf::MeasurePositionedText(PdfTextRun::Create(parameters), options_).value();
  // The writer turns 569/2048 = 0.27783 em into 0.278, which gives 10.008. The gap of about 0.006
  // lies within the bound of 3 x 0.0005 x 12 = 0.018.
  EXPECT_NE(writer, canvas);
  EXPECT_LE(std::abs(writer - canvas), 3 * 0.0005 * 12);

  // A full cache starts afresh, and the remembered canvas is looked up again.
  marlune::pdf::PdfWriter::DrawingTextCanvasBudgets budgets;
  // The two letters make 256 different family names. The font data stays the same, so the name
  // alone must separate the entries. With the canvas already held that makes 257, which overflows
  // the cache once.
  for (int i = 0; i < 256; ++i) {
    canvases_->GetOrCreate(regular_, {}, budgets, 0,
                           u"Other " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                               std::u16string(1, static_cast<char16_t>(u'a' + i / 26)),
                           nullptr, std::nullopt);
  }
  EXPECT_EQ(canvases_->Generation(), 1u);
  // The Liberation Sans canvas went with the earlier generation. Measuring must notice this and
  // create it again, hence one more entry and the same width as before.
  const std::size_t before = canvases_->Count();
  EXPECT_DOUBLE_EQ(metrics.Measure()(u"III", 12, u"Liberation Sans", 0), canvas);
  EXPECT_EQ(canvases_->Count(), before + 1);
}

TEST_F(DrawingTextMetrics, OpenTypeCffFamiliesMeasureAsTheWriterShowsThem) {
  const auto cantarell = PdfEmbeddedFontFamily::TryFromSystem("Cantarell");
  if (!cantarell) GTEST_SKIP() << "Cantarell is not installed";
  options_.RegisterNamedFontFamily(cantarell);
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  const std::u16string text = u"Ğİ ğüşıöç ĞÜŞİÖÇ";
  // The style number is 0 for regular and 1 for bold, and the writer's run has to be given the
  // matching flag.
  for (const std::int32_t style : {0, 1}) {
    PdfTextRun::Parameters parameters;
    parameters.text = text;
    parameters.fontFamily = u"Cantarell";
    parameters.bold = style == 1;
    parameters.fontSize = marlune::core::OfficeLength::FromPoints(12);
    const double writer =
        marlune::pdf::MeasurePositionedText(PdfTextRun::Create(parameters), options_).value();
    // Within the writer's rounding of each advance to 1/1000 em.
    EXPECT_NEAR(metrics.Measure()(text, 12, u"Cantarell", style), writer, text.size() * 0.0005 * 12)
        << "style " << style;
  }
  // Regular and bold each have a canvas of their own, even within one family.
  EXPECT_EQ(canvases_->Count(), 2u);
  // Its glyphs have ink.
  EXPECT_LT(metrics.Paint()(u"H", 10, u"Cantarell", 0).Start, -6);
}

TEST_F(DrawingTextMetrics, SyntheticStylesWidenAndSlantThePaint) {
  RegisterLiberation();
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  const auto regular = metrics.Paint()(u"H", 12, u"Liberation Sans", 0);
  const auto bold = metrics.Paint()(u"H", 12, u"Liberation Sans", 1);
  // Synthetic bold adds 0.25 at both ends at size 12, the part of the emboldening stroke that lies
  // outside the glyph.
  EXPECT_NEAR(bold.Start, regular.Start - 0.25, 1e-9);
  EXPECT_NEAR(bold.End, regular.End + 0.25, 1e-9);
  const auto regularWide = metrics.HorizontalPaint()(u"H", 12, u"Liberation Sans", 0);
  const auto boldWide = metrics.HorizontalPaint()(u"H", 12, u"Liberation Sans", 1);
  // The horizontal start is capped at 0, so ink that begins right of the origin still reports the
  // origin.
  EXPECT_NEAR(boldWide.Start, std::min(0.0, regularWide.Start - 0.25), 1e-9);

  // Oblique: the left edge moves by a third of the ink below the baseline
  // (the nominal descent here), the right by a third of the ink above.
  const auto italicWide = metrics.HorizontalPaint()(u"H", 12, u"Liberation Sans", 2);
  const auto italic = metrics.Paint()(u"H", 12, u"Liberation Sans", 2);
  EXPECT_NEAR(italicWide.Start, std::min(0.0, regularWide.Start - italic.End / 3), 1e-9);
  // The end is never less than the advance width. The italic Start is negative, so subtracting a
  // third of it moves the right edge outwards.
  EXPECT_NEAR(
      italicWide.End,
      std::max(metrics.Measure()(u"H", 12, u"Liberation Sans", 2), regularWide.End - italic.Start / 3), 1e-9);
}

// Prepare returns null for text it does not take on. Regular text with kerning in one font is
// prepared; the same text without features, in synthetic bold or needing a fallback font is not.
TEST_F(DrawingTextMetrics, OnlyOneUnstyledFontRunIsPrepared) {
  RegisterLiberation();
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  const auto& prepare = metrics.Measurement();
  ASSERT_TRUE(prepare.HasPrepare());
  const marlune::core::text::OfficeRichTextSegment plain(
      u"", 0,
      marlune::core::text::OfficeRichTextRun(u"", 12, {0, 0, 0}, false, false, false, u"Liberation Sans"));
  // The canvas shapes only with features, here the kerning of a threshold.
  auto kerned =
      marlune::core::text::OfficeRichTextRun(u"", 12, {0, 0, 0}, false, false, false, u"Liberation Sans");
  // A threshold of 1 lies below the 12-point size, so pair kerning is active for this run.
  kerned.SetAutomaticPairKerningThreshold(1);
  const marlune::core::text::OfficeRichTextSegment withKerning(u"", 0, kerned);
  const auto prepared = prepare.Prepare(u"AV", withKerning);
  ASSERT_TRUE(prepared);
  // Kerning pulls "AV" together, so the prepared width must be smaller than the plain sum of
  // advances.
  EXPECT_LT(prepared->Measure(12), metrics.Measure()(u"AV", 12, u"Liberation Sans", 0));
  EXPECT_EQ(prepare.Prepare(u"AV", plain), nullptr);

  auto bold =
      marlune::core::text::OfficeRichTextRun(u"", 12, {0, 0, 0}, true, false, false, u"Liberation Sans");
  // The threshold is set here too, so the refusal can come only from the bold style.
  bold.SetAutomaticPairKerningThreshold(1);
  EXPECT_EQ(prepare.Prepare(u"AV", marlune::core::text::OfficeRichTextSegment(u"", 0, bold)), nullptr);
  // Text the face lacks falls back to a second font.
  EXPECT_EQ(prepare.Prepare(u"A\u4E00", withKerning), nullptr);
}

TEST_F(DrawingTextMetrics, PreparedGlyphsAreWrittenWithTheirOwnFontOnly) {
  RegisterLiberation();
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  auto kerned =
      marlune::core::text::OfficeRichTextRun(u"", 12, {0, 0, 0}, false, false, false, u"Liberation Sans");
  kerned.SetAutomaticPairKerningThreshold(1);
  const auto prepared =
      metrics.Measurement().Prepare(u"AV", marlune::core::text::OfficeRichTextSegment(u"", 0, kerned));
  ASSERT_TRUE(prepared);
  // A program is looked up by the normalized family key together with the bold and italic flags,
  // both false for the regular face.
  const marlune::core::fonts::PdfNamedFontFace face(
      PdfCreateOptions::NormalizeNamedFontFamilyKey("Liberation Sans"), "Liberation Sans", false, false);
  const auto program = options_.TryGetNamedFontProgram(face);
  ASSERT_TRUE(program);
  const auto command = PdfExternalTextShaper::BuildPreparedTextCommand(*prepared, *program, 12);
  EXPECT_EQ(command.GlyphCount(), 2);
  ASSERT_TRUE(command.FontUnitLayoutAdvance());
  // The layout advance is in thousandths of an em, so the width in points is multiplied by 1000
  // and divided by the size of 12.
  EXPECT_DOUBLE_EQ(*command.FontUnitLayoutAdvance(), prepared->Measure(12) * 1000 / 12);

  const auto dejaVu = PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  // Returns instead of skipping, because the checks above have already run and should count.
  if (!dejaVu) return;
  options_.RegisterNamedFontFamily(dejaVu);
  const auto other = options_.TryGetNamedFontProgram(marlune::core::fonts::PdfNamedFontFace(
      PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"), "DejaVu Sans", false, false));
  ASSERT_TRUE(other);
  // Glyph numbers mean something only in the font that shaped them. The mismatch can be asked
  // about beforehand, and building the command anyway throws instead of writing wrong glyphs.
  EXPECT_FALSE(PdfExternalTextShaper::MatchesPreparedFont(*prepared, *other));
  try {
    PdfExternalTextShaper::BuildPreparedTextCommand(*prepared, *other, 12);
    ADD_FAILURE() << "expected the foreign font to be refused";
  } catch (const marlune::core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Prepared drawing glyphs do not belong to the selected embedded PDF font.");
  }
}

TEST_F(DrawingTextMetrics, PublisherFontOfAnEmptyTextIsThatOfASpace) {
  RegisterLiberation();
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  const auto empty = metrics.PublisherFont()(u"", 12, u"Liberation Sans", 0);
  const auto space = metrics.PublisherFont()(u" ", 12, u"Liberation Sans", 0);
  ASSERT_TRUE(empty && space);
  // 11.255859375 is 1921/2048 of the 12-point size, exact in binary, so plain equality works.
  EXPECT_EQ(empty->Ascent, 11.255859375);
  EXPECT_EQ(empty->BaselineOffset, space->BaselineOffset);
}

TEST_F(DrawingTextMetrics, ATextOutlinePaintsTheFacesLineBoxWithAPad) {
  RegisterLiberation();
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  using Segment = marlune::core::text::OfficeRichTextSegment;
  const marlune::core::fonts::PdfNamedFontFace liberation(
      PdfCreateOptions::NormalizeNamedFontFamilyKey("Liberation Sans"), "Liberation Sans", false, false);
  const auto program = options_.TryGetNamedFontProgram(liberation);
  ASSERT_TRUE(program);
  // Ascender and descender are both held as positive distances; the checks negate the ascender,
  // since paint above the baseline is negative.
  struct Case {
    const char16_t* family;
    double size;
    double ascender;
    double descender;
  };
  // The pad is a twentieth of the size, never less than 0.45.
  const Case cases[] = {
      {u"Helvetica", 20, marlune::pdf::PdfWriter::GetAscender(marlune::pdf::PdfStandardFont::Helvetica, 20),
       marlune::pdf::PdfWriter::GetDescender(marlune::pdf::PdfStandardFont::Helvetica, 20)},
      {u"Helvetica", 4, marlune::pdf::PdfWriter::GetAscender(marlune::pdf::PdfStandardFont::Helvetica, 4),
       marlune::pdf::PdfWriter::GetDescender(marlune::pdf::PdfStandardFont::Helvetica, 4)},
      {u"Liberation Sans", 20, program->GetAscender(20), program->GetDescender(20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.size));
    // Size 20 gives a pad of 1, while size 4 would give 0.2 and is raised to 0.45. The rows cover
    // both sides of the limit.
    const double pad = std::max(0.05 * c.size, 0.45);
    const marlune::core::text::OfficeRichTextRun run(u"x", c.size, {0, 0, 0}, false, false, false, c.family);
    const Segment plain(u"x", 10, run);
    const auto ink = metrics.SegmentPaint()(plain, c.size);
    ASSERT_TRUE(ink);
    // Without an outline the paint is the ink of the "x", which stays below the ascender. This
    // makes the jump to the whole line box visible in the next check.
    EXPECT_GT(ink->Start, -c.ascender);

    const auto outlined =
        metrics.SegmentPaint()(plain.WithTextOutline(Segment::TextOutline{{255, 0, 0}, 1}), c.size);
    ASSERT_TRUE(outlined);
    EXPECT_NEAR(outlined->Start, -c.ascender - pad, 1e-9);
    EXPECT_NEAR(outlined->End, c.descender + pad, 1e-9);

    // An invisible outline, or one on a segment without width, paints nothing.
    const auto clear =
        metrics.SegmentPaint()(plain.WithTextOutline(Segment::TextOutline{{255, 0, 0, 0}, 1}), c.size);
    ASSERT_TRUE(clear);
    // The fourth colour component is the alpha. At 0 the outline is ignored and the paint falls
    // back to the plain ink.
    EXPECT_EQ(clear->Start, ink->Start);
    const Segment narrow(u"x", 0, run);
    const auto empty =
        metrics.SegmentPaint()(narrow.WithTextOutline(Segment::TextOutline{{255, 0, 0}, 1}), c.size);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Start, ink->Start);
  }
  // An outline alone paints a text whose fill is transparent.
  const marlune::core::text::OfficeRichTextRun hidden(u"x", 20, {0, 0, 0, 0}, false, false, false,
                                                      u"Helvetica");
  // An empty result means that nothing is painted, which differs from a paint range of zero
  // height.
  EXPECT_FALSE(metrics.SegmentPaint()(Segment(u"x", 10, hidden), 20));
  EXPECT_TRUE(metrics.SegmentPaint()(
      Segment(u"x", 10, hidden).WithTextOutline(Segment::TextOutline{{0, 0, 255}, 1}), 20));
}

// The canvas is shared through the cache, but the work spent on reading CFF glyphs is charged to
// the bundle that asks. A bundle must therefore install its own budget on the canvas before
// measuring.
TEST_F(DrawingTextMetrics, EachBundleSpendsItsOwnCffBudgetOnACanvas) {
  const auto cantarell = PdfEmbeddedFontFamily::TryFromSystem("Cantarell");
  if (!cantarell) GTEST_SKIP() << "Cantarell is not installed";
  options_.RegisterNamedFontFamily(cantarell);
  // The probe fetches the canvas with a budget of its own, so the test can watch which budget is
  // installed later on.
  marlune::pdf::PdfWriter::DrawingTextCanvasBudgets probe;
  const auto canvas =
      canvases_->GetOrCreate(cantarell->Regular(), {}, probe, 0, u"Cantarell", nullptr, std::nullopt);
  ASSERT_TRUE(canvas);
  const auto probeBudget = canvas->CffOperationBudget();

  const auto first = CreateDrawingTextMetrics(options_, canvases_);
  first.Paint()(u"Hamburg", 12, u"Cantarell", 0);
  const auto firstBudget = canvas->CffOperationBudget();
  ASSERT_NE(firstBudget, probeBudget) << "the bundle measures on the shared canvas with a budget of its own";
  EXPECT_EQ(firstBudget->Limit(), 1'000'000);
  // Taken before the second bundle starts, so that any charge to the wrong budget shows up below.
  const std::int64_t firstSpent = firstBudget->Used();
  EXPECT_GT(firstSpent, 0);

  const auto second = CreateDrawingTextMetrics(options_, canvases_);
  second.Paint()(u"Bremen", 12, u"Cantarell", 0);
  const auto secondBudget = canvas->CffOperationBudget();
  EXPECT_NE(secondBudget, firstBudget);
  EXPECT_GT(secondBudget->Used(), 0);
  EXPECT_EQ(firstBudget->Used(), firstSpent);
  EXPECT_EQ(probeBudget->Used(), 0);

  // The remembered selection, and a remembered text, switch back to the
  // bundle's own budget.
  first.Paint()(u"Köln", 12, u"Cantarell", 0);
  EXPECT_EQ(canvas->CffOperationBudget(), firstBudget);
  EXPECT_GT(firstBudget->Used(), firstSpent);
  // Both texts from here on were painted before. Even when the answer is remembered, the bundle
  // has to put its budget back on the canvas.
  second.Paint()(u"Bremen", 12, u"Cantarell", 0);
  EXPECT_EQ(canvas->CffOperationBudget(), secondBudget);
  first.Paint()(u"Hamburg", 12, u"Cantarell", 0);
  EXPECT_EQ(canvas->CffOperationBudget(), firstBudget);
}

TEST_F(DrawingTextMetrics, PositionedWidthsMeasureInTheGivenDirection) {
  RegisterLiberation();
  const auto metrics = CreateDrawingTextMetrics(options_, canvases_);
  ASSERT_TRUE(metrics.Positioned());
  // The canvas at the size as given (positioned measuring goes down to
  // 0.1 pt), and the writer's widths for a standard font.
  EXPECT_DOUBLE_EQ(metrics.Positioned()(u"III", 12, u"Liberation Sans", 0, 1), 10.001953125);
  // 0.5 is 12/24, so the width is exactly a 24th of the one above: the small size is neither
  // raised to a minimum nor rounded.
  EXPECT_DOUBLE_EQ(metrics.Positioned()(u"III", 0.5, u"Liberation Sans", 0, 1), 10.001953125 / 24);
  EXPECT_NEAR(metrics.Positioned()(u"III", 12, u"Helvetica", 0, 2), 10.008, 1e-9);
  // A direction of -7 is not refused; the width equals that of Measure.
  EXPECT_DOUBLE_EQ(metrics.Positioned()(u"III", 12, u"Liberation Sans", 0, -7),
                   metrics.Measure()(u"III", 12, u"Liberation Sans", 0));
}

}  // namespace
