/*
 * Checks where rich text blocks put their glyphs, highlights, underlines and tab leaders when
 * drawn on a raster surface. Block builds a layout by hand from segments, Draw places it in a
 * fixed frame, and RecordingSurface keeps every drawing call in order for the tests to compare.
 * Geometry helpers such as the rectangle transform are also called directly. Two tests use a real
 * OfficeRasterCanvas, for ink boxes and for prepared shaping, since the recorder can produce
 * neither. The shaping is state held on the surface, so it has to be put back after each draw,
 * even a failed one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/images/raster/OfficeRasterImage.h"
#include "core/text/canvas/OfficeRasterCanvas.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/rich/OfficeRasterRichTextBlock.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"

namespace marlune::core::text {
namespace office_raster_rich_text_block_test {
namespace {

const OfficeColor kBlack(0, 0, 0);
const OfficeColor kYellow(255, 255, 0);

// Records what is drawn; each unit of text is one font size wide.
class RecordingSurface final : public IOfficeRasterRichTextSurface {
 public:
  // Shaping is the value current on the surface at the moment of the call, which is how a test can
  // tell which segment's shaping was in force.
  struct Drawn {
    std::u16string Text;
    double X;
    double Y;
    double Size;
    OfficePreparedTextShaping::Prepared Shaping;
  };
  struct Filled {
    Contours Polygons;
    OfficeColor Color;
    drawing::OfficeFillRule Rule;
  };
  // Keeps just the horizontal extent, since that is what justification changes.
  struct Decorated {
    double X;
    double Width;
  };
  std::vector<Drawn> Lines;
  std::vector<Filled> Fills;
  std::vector<Decorated> Decorations;
  // Starts out not cancelled; a test swaps in a cancelled token to make drawing raise.
  CancellationToken Token;
  // Makes text drawing throw after the call has been recorded, to exercise unwinding.
  bool FailDrawing = false;

  // Uses the same rule as measurement_, so both ways of measuring agree.
  double MeasureText(std::u16string_view text, std::int32_t, std::u16string_view, double size) override {
    return static_cast<double>(text.size()) * size;
  }
  void DrawTextLine(std::u16string_view text, const OfficeRasterTextStyle& style, double size,
                    OfficeTextAlignment alignment, double x, double y) override {
    // Both text entry points end in the same list, so tests need not know which one the renderer
    // chose.
    DrawTextLineWithFeatures(text, nullptr, style, size, alignment, x, y);
  }
  const OfficeRichTextMeasurement& Measurement() override { return measurement_; }
  void DrawTextLineWithFeatures(std::u16string_view text, const OfficeTextFeatureSettings*,
                                const OfficeRasterTextStyle&, double size, OfficeTextAlignment, double x,
                                double y) override {
    // The current shaping is copied here because the renderer replaces it before the next segment.
    Lines.push_back({std::u16string(text), x, y, size, prepared_});
    if (FailDrawing) throw InvalidOperationError("drawing failed");
  }
  void DrawTextDecorations(const OfficeRasterTextStyle&, double, double x, double, double width) override {
    Decorations.push_back({x, width});
  }
  void FillContourPaint(const Contours& contours, const OfficeColor& color,
                        drawing::OfficeFillRule rule) override {
    Fills.push_back({contours, color, rule});
  }
  const OfficePreparedTextShaping::Prepared& PreparedShaping() override { return prepared_; }
  void SetPreparedShaping(OfficePreparedTextShaping::Prepared prepared) override {
    prepared_ = std::move(prepared);
  }
  const CancellationToken& Cancellation() override { return Token; }

 private:
  // Held as a member because Measurement() hands out a reference to it.
  OfficeRichTextMeasurement measurement_{
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return static_cast<double>(text.size()) * size;
      }};
  OfficePreparedTextShaping::Prepared prepared_;
};

// A run with empty text that carries only style; Segment supplies the text.
OfficeRichTextRun Style(double size = 10, OfficeTextBaseline baseline = OfficeTextBaseline::Normal,
                        std::optional<OfficeColor> background = std::nullopt) {
  return OfficeRichTextRun(u"", size, kBlack, false, false, false, {}, false, background,
                           OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None, baseline);
}

OfficeRichTextSegment Segment(std::u16string text, const OfficeRichTextRun& style = Style()) {
  // The width must be taken before the text is moved away on the next line. It uses the effective
  // size, so one superscript unit at size 10 is 6.5 wide, not 10.
  const double width = static_cast<double>(text.size()) * style.EffectiveFontSize();
  return {std::move(text), width, style};
}

// Lines whose baselines lie 12 below their tops, 20 apart.
OfficeRichTextBlockLayout Block(std::vector<std::vector<OfficeRichTextSegment>> lines, double offset = 0) {
  OfficeRichTextBlockLayout layout;
  for (auto& segments : lines) {
    // The reference is used at once, as the next emplace_back may move the lines elsewhere.
    OfficeRichTextLine& line = layout.Lines.emplace_back(std::move(segments), 20, offset);
    line.BaselineOffset = 12;
  }
  layout.LineHeight = 20;
  layout.Height = 20 * static_cast<double>(layout.Lines.size());
  return layout;
}

// The frame of the plain block tests: x 20, y 5, 100 × 200.
void Draw(RecordingSurface& surface, const OfficeRichTextBlockLayout& layout, OfficeTextAlignment alignment,
          double rotation = 0, bool flipHorizontal = false) {
  // The centre passed for turning and mirroring is that of the frame: 20 + 100 / 2 = 70 and 5 +
  // 200 / 2 = 105. The last four numbers run height, width, y, x.
  OfficeRasterRichTextBlock::DrawRasterRichTextBlock(surface, layout, flipHorizontal, false, true, 70, 105,
                                                     rotation, OfficeTextVerticalAlignment::Top, alignment,
                                                     200, 100, 5, 20);
}

double Height(const IOfficeRasterRichTextSurface::Contours& polygons) {
  // Starting from opposite infinities lets the first point set both ends; with no points the
  // result is negative infinity, which cannot pass for a height.
  double top = INFINITY, bottom = -INFINITY;
  for (const auto& polygon : polygons) {
    for (const OfficePoint& p : polygon) {
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
  }
  return bottom - top;
}

// Allows for rounding left by sines and cosines while staying tight enough to notice a tiny
// rotation.
void ExpectPoint(const OfficePoint& actual, double x, double y) {
  EXPECT_NEAR(actual.X, x, 1e-9);
  EXPECT_NEAR(actual.Y, y, 1e-9);
}

TEST(OfficeRasterRichTextBlock, LinesAreAnchoredOnTheFrameAsPlainLinesAre) {
  // A line 30 wide with offset 10: its right edge at the frame's right edge
  // (120), its middle at the frame's middle past the offset (75).
  struct Case {
    OfficeTextAlignment Alignment;
    double Left;
  };
  // Left starts at 20 + 10 = 30, centre at 75 - 15 = 60, and right at 120 - 30 = 90, where the
  // offset no longer counts.
  for (const Case c : {Case{OfficeTextAlignment::Left, 30}, Case{OfficeTextAlignment::Center, 60},
                       Case{OfficeTextAlignment::Right, 90}}) {
    RecordingSurface surface;
    Draw(surface, Block({{Segment(u"a"), Segment(u"bc")}}, 10), c.Alignment);
    ASSERT_EQ(surface.Lines.size(), 2u);
    EXPECT_DOUBLE_EQ(surface.Lines[0].X, c.Left) << static_cast<int>(c.Alignment);
    EXPECT_DOUBLE_EQ(surface.Lines[1].X, c.Left + 10) << "the pen moves by the segment's width";
    // Baseline 5 + 12; the glyph box starts 0.84 of the size above it.
    EXPECT_DOUBLE_EQ(surface.Lines[0].Y, 17 - 8.4);
  }
}

TEST(OfficeRasterRichTextBlock, JustifiedLinesSpreadTheirWordsAndHighlightTheWidenedSpaces) {
  // Underlined and highlighted.
  const OfficeRichTextRun marked(u"", 10, kBlack, false, false, true, {}, false, kYellow);
  RecordingSurface surface;
  // "aaa" and "bbbb" are 30 and 40 wide in a frame of 100: the two spaces
  // share the 30 left over, so the second word starts 60 in.
  Draw(surface,
       Block({{Segment(u"aaa  ", marked), Segment(u"bbbb", marked)},
              {Segment(u"c d")},
              {Segment(u"e f"), Segment(u""), Segment(u"g")}}),
       OfficeTextAlignment::Justify);
  // Only the first line's two words and the very last text are checked, so the total is left open.
  ASSERT_GE(surface.Lines.size(), 2u);
  // The trailing spaces are not part of the drawn text; they become the gap from 50 to 80.
  EXPECT_EQ(surface.Lines[0].Text, u"aaa");
  EXPECT_DOUBLE_EQ(surface.Lines[0].X, 20);
  EXPECT_EQ(surface.Lines[1].Text, u"bbbb");
  EXPECT_DOUBLE_EQ(surface.Lines[1].X, 80);
  // The other two lines have no background, so all three fills belong to the first line.
  ASSERT_EQ(surface.Fills.size(), 3u) << "word, widened space, word";
  EXPECT_DOUBLE_EQ(surface.Fills[1].Polygons[0][0].X, 50);
  EXPECT_DOUBLE_EQ(surface.Fills[1].Polygons[0][1].X, 80);
  ASSERT_EQ(surface.Decorations.size(), 1u) << "the space keeps the underline of its words, and only it";
  EXPECT_DOUBLE_EQ(surface.Decorations[0].X, 50);
  EXPECT_DOUBLE_EQ(surface.Decorations[0].Width, 30);
  // The last line is drawn as it stands.
  EXPECT_EQ(surface.Lines.back().Text, u"g");

  RecordingSurface tabbed;
  // Not the last line, but holding a tab advance: never justified.
  Draw(tabbed, Block({{Segment(u"e f"), Segment(u""), Segment(u"g")}, {Segment(u"h")}}),
       OfficeTextAlignment::Justify);
  // Had the line been justified, "e" and "f" would have been drawn as separate words.
  EXPECT_EQ(tabbed.Lines[0].Text, u"e f");
}

TEST(OfficeRasterRichTextBlock, HighlightsAreAsTallAsTheirEffectiveSizeAndAtLeastOne) {
  // The highlight is 1.05 times the effective size: 10 gives 10.5, a subscript's 6.5 gives 6.825,
  // and 0.5 would give 0.525 but is raised to 1.
  struct Case {
    double Size;
    OfficeTextBaseline Baseline;
    double Height;
  };
  for (const Case c :
       {Case{10, OfficeTextBaseline::Normal, 10.5}, Case{10, OfficeTextBaseline::Subscript, 6.825},
        Case{0.5, OfficeTextBaseline::Normal, 1}}) {
    RecordingSurface surface;
    // The last two arguments are top then left, so the first corner is expected at (7, 3).
    OfficeRasterRichTextBlock::DrawRasterRichTextSegmentBackground(
        surface, Segment(u"ab", Style(c.Size, c.Baseline, kYellow)), false, false, 0, 0, 0, 3, 7);
    ASSERT_EQ(surface.Fills.size(), 1u);
    EXPECT_NEAR(Height(surface.Fills[0].Polygons), c.Height, 1e-12) << c.Size;
    ExpectPoint(surface.Fills[0].Polygons[0][0], 7, 3);
    EXPECT_EQ(surface.Fills[0].Color, kYellow);
    EXPECT_EQ(surface.Fills[0].Rule, drawing::OfficeFillRule::EvenOdd);
  }
  RecordingSurface none;
  OfficeRasterRichTextBlock::DrawRasterRichTextSegmentBackground(none, Segment(u"ab"), false, false, 0, 0, 0,
                                                                 3, 7);
  // The fourth colour component is alpha, so this yellow is fully transparent and must not be
  // filled.
  OfficeRasterRichTextBlock::DrawRasterRichTextSegmentBackground(
      none, Segment(u"ab", Style(10, OfficeTextBaseline::Normal, OfficeColor(255, 255, 0, 0))), false, false,
      0, 0, 0, 3, 7);
  // The token variant takes the width as its last argument; 0 must leave no fill, although the
  // highlight itself is visible.
  OfficeRasterRichTextBlock::DrawRasterRichTextSegmentTokenBackground(
      none, Segment(u"ab", Style(10, OfficeTextBaseline::Normal, kYellow)), false, false, 0, 0, 0, 3, 7, 0);
  EXPECT_TRUE(none.Fills.empty()) << "no highlight, a transparent one, no width";
}

TEST(OfficeRasterRichTextBlock, ScriptsAreDrawnSmallerAndShiftedFromTheBaseline) {
  RecordingSurface surface;
  Draw(surface,
       Block({{Segment(u"a"), Segment(u"b", Style(10, OfficeTextBaseline::Superscript)),
               Segment(u"c", Style(10, OfficeTextBaseline::Subscript))}}),
       OfficeTextAlignment::Left);
  ASSERT_EQ(surface.Lines.size(), 3u);
  // Scripts are drawn at 0.65 of the run's size.
  EXPECT_DOUBLE_EQ(surface.Lines[1].Size, 6.5);
  // A superscript rises by 3 and a subscript drops by 1.5, that is 0.3 and 0.15 of the full size
  // of 10, while the glyph box is raised by 0.84 of the reduced size.
  EXPECT_DOUBLE_EQ(surface.Lines[1].Y, 17 - 3 - 0.84 * 6.5);
  EXPECT_DOUBLE_EQ(surface.Lines[2].Y, 17 + 1.5 - 0.84 * 6.5);
  // The pen moves past the superscript by its reduced width of 6.5.
  EXPECT_DOUBLE_EQ(surface.Lines[2].X, 20 + 10 + 6.5);
}

TEST(OfficeRasterRichTextBlock, TabLeadersAreFilledNonZeroFromTheirGapOnTheShiftedBaseline) {
  // The polygon is relative to the start of the gap and to the baseline, so y 1 to 2 lies just
  // below the text.
  const auto leader = std::make_shared<OfficeTextTabLineLeaderPaint>(
      std::vector<OfficeTextTabLineLeaderPaint::Polygon>{{{0, 1}, {30, 1}, {30, 2}, {0, 2}}},
      OfficeColor(0, 0, 255));
  RecordingSurface surface;
  // The empty segment has no width of its own; WithLayout gives it the 30 of the tab gap.
  Draw(surface,
       Block({{Segment(u"a"), Segment(u"", Style()).WithTabLineLeader(leader).WithLayout(u"", 30),
               Segment(u"b")}}),
       OfficeTextAlignment::Left);
  // WithLayout keeps the leader only for unchanged text: the empty text is.
  ASSERT_EQ(surface.Fills.size(), 1u);
  EXPECT_EQ(surface.Fills[0].Rule, drawing::OfficeFillRule::NonZero);
  EXPECT_EQ(surface.Fills[0].Color, OfficeColor(0, 0, 255));
  // The gap starts at 20 + 10 = 30 and the baseline is 17, so (0, 1) lands on (30, 18) and (30, 2)
  // on (60, 19).
  ExpectPoint(surface.Fills[0].Polygons[0][0], 30, 18);
  ExpectPoint(surface.Fills[0].Polygons[0][2], 60, 19);
  ASSERT_EQ(surface.Lines.size(), 2u) << "the tab advance draws no text";
  EXPECT_DOUBLE_EQ(surface.Lines[1].X, 60);

  RecordingSurface cancelled;
  CancellationSource source;
  source.Cancel();
  // The source is cancelled before its token reaches the surface, so the leader must raise rather
  // than fill.
  cancelled.Token = source.Token();
  EXPECT_THROW(
      OfficeRasterRichTextBlock::DrawRasterTabLineLeader(cancelled, *leader, false, false, 0, 0, 0, 0, 0),
      OperationCanceledError);
}

TEST(OfficeRasterRichTextBlock, TextRectanglesAreMirroredThenTurnedAboutTheCentre) {
  using R = OfficeRasterRichTextBlock;
  // 10 × 4 at (20, 30) about the centre (25, 32).
  const R::Quad turned = R::CreateTransformedTextRectangle(false, false, 25, 32, 90, 4, 10, 30, 20);
  // The corner (20, 30) is (-5, -2) from the centre. A quarter turn with y pointing down makes
  // that (2, -5), which gives (27, 27).
  ExpectPoint(turned[0], 27, 27);
  ExpectPoint(turned[1], 27, 37);
  ExpectPoint(turned[2], 23, 37);
  const R::Quad mirrored = R::CreateTransformedTextRectangle(true, false, 0, 32, 0, 4, 10, 30, 20);
  // Corners keep their order through a mirror, so the original left corner comes first although it
  // now lies to the right.
  ExpectPoint(mirrored[0], -20, 30);
  ExpectPoint(mirrored[1], -30, 30);
  const R::Quad both = R::CreateTransformedTextRectangle(true, true, 25, 32, 180, 4, 10, 30, 20);
  // Two mirrors and a half turn cancel.
  ExpectPoint(both[0], 20, 30);
  // Angles under a millionth of a degree count as none. Really turning this point would move it by
  // about 0.00000008, which the tolerance of ExpectPoint would catch.
  ExpectPoint(R::TransformTextRectanglePoint(false, false, 0, 0, 0.0000009, 5, 0), 5, 0);

  // A rotation within 0.000001 degree and no flip draws the plain rectangle.
  RecordingSurface surface;
  Draw(surface, Block({{Segment(u"ab", Style(10, OfficeTextBaseline::Normal, kYellow))}}),
       OfficeTextAlignment::Left, 0.0000005);
  ASSERT_EQ(surface.Fills.size(), 1u);
  ExpectPoint(surface.Fills[0].Polygons[0][0], 20, 17 - 8.4);
  ExpectPoint(surface.Fills[0].Polygons[0][1], 40, 17 - 8.4);
  RecordingSurface flipped;
  Draw(flipped, Block({{Segment(u"ab", Style(10, OfficeTextBaseline::Normal, kYellow))}}),
       OfficeTextAlignment::Left, 0, true);
  // Mirrored about the frame's middle at 70, the edges 20 and 40 become 120 and 100.
  ExpectPoint(flipped.Fills[0].Polygons[0][0], 120, 17 - 8.4);
  ExpectPoint(flipped.Fills[0].Polygons[0][1], 100, 17 - 8.4);
}

// The rectangles a raster painter paints for a placed layout: per segment
// the highlight, then the canvas's ink box of its text, moved to the
// segment's place; invisible text gives no ink box; a visitor answering
// false stops the walk.
TEST(OfficeRasterRichTextBlock, PlacedPaintBoundsFollowTheSegments) {
  // The canvas is only asked for measurements, and the boxes are not limited to its image, so one
  // pixel is enough.
  OfficeRasterCanvas canvas(std::make_shared<images::OfficeRasterImage>(1, 1));
  // The text colour is transparent but the highlight is not, which separates the two kinds of box.
  const OfficeRichTextRun invisible(u"", 10, OfficeColor(0, 0, 0, 0), false, false, false, {}, false,
                                    kYellow);
  const OfficeRichTextBlockLayout layout =
      Block({{Segment(u"ab", Style(10, OfficeTextBaseline::Normal, kYellow)), Segment(u"c", invisible)}}, 3);
  std::vector<OfficeTextInkBox> boxes;
  OfficeDrawingTextLayout::PlacedRasterParagraphPaintBounds(
      layout, canvas, 20, 5, 200, OfficeTextVerticalAlignment::Top, [&](const OfficeTextInkBox& box) {
        boxes.push_back(box);
        return true;
      });
  // The baseline is taken from the renderer itself, so that the bounds are compared with where the
  // text is really drawn.
  const double baseline =
      OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(layout.Lines[0], true, 20, 5);
  const double glyphTop = baseline - 8.4;
  const OfficeRichTextSegment& ab = layout.Lines[0].Segments()[0];
  // Ink depends on the font the canvas finds, so the expected boxes are asked of the same canvas
  // with the segment's own style instead of being written down.
  const auto ink = canvas.TextLinePaintBoundsWithFeatures(
      u"ab", ab.KerningFeatures().get(), ab.FontStyle(), ab.FontFamily(), 10, OfficeTextDecorationStyle::None,
      OfficeTextDecorationStyle::None);
  // Two highlights plus the ink of "ab"; "c" adds no ink.
  ASSERT_EQ(boxes.size(), 2 + ink.size());
  // "ab": its highlight, 20 wide from x 20 + offset 3, then its ink.
  EXPECT_DOUBLE_EQ(boxes[0].Left, 23);
  EXPECT_DOUBLE_EQ(boxes[0].Right, 43);
  EXPECT_DOUBLE_EQ(boxes[0].Top, glyphTop);
  EXPECT_DOUBLE_EQ(boxes[0].Bottom, glyphTop + 10.5);
  ASSERT_FALSE(ink.empty());
  // Ink boxes are relative to the segment's place, so its left edge and glyph top are added.
  EXPECT_DOUBLE_EQ(boxes[1].Left, 23 + ink[0].Left);
  EXPECT_DOUBLE_EQ(boxes[1].Top, glyphTop + ink[0].Top);
  // "c": its highlight only, after "ab".
  EXPECT_DOUBLE_EQ(boxes.back().Left, 43);
  EXPECT_DOUBLE_EQ(boxes.back().Right, 53);

  std::size_t asked = 0;
  // The visitor answers false on its first call, as 1 < 1 does not hold, so a second call would
  // show that the walk went on.
  OfficeDrawingTextLayout::PlacedRasterParagraphPaintBounds(
      layout, canvas, 20, 5, 200, OfficeTextVerticalAlignment::Top,
      [&](const OfficeTextInkBox&) { return ++asked < 1; });
  EXPECT_EQ(asked, 1u);
}

TEST(OfficeRasterRichTextBlock, ASegmentsPreparedShapingIsCurrentWhileItIsDrawnAndRestoredAfter) {
  OfficeRasterCanvas canvas(std::make_shared<images::OfficeRasterImage>(1, 1));
  const OfficePreparedTextShaping::Prepared prepared =
      canvas.PrepareRichText(u"ab", OfficeTextKerning::KerningOn().get(), 0, u"Liberation Sans", 10);
  // Without this check a null shaping would make the comparisons below pass for nothing.
  ASSERT_TRUE(prepared) << "kerned text is shaped for slicing";
  // A second, different shaping stands for what the surface held before the block was drawn.
  const OfficePreparedTextShaping::Prepared other =
      canvas.PrepareRichText(u"x", OfficeTextKerning::KerningOn().get(), 0, u"Liberation Sans", 10);
  const OfficeRichTextSegment shaped = Segment(u"ab").WithLayout(u"ab", 20, prepared);

  RecordingSurface surface;
  surface.SetPreparedShaping(other);
  Draw(surface, Block({{shaped, Segment(u"c")}}), OfficeTextAlignment::Left);
  ASSERT_EQ(surface.Lines.size(), 2u);
  EXPECT_EQ(surface.Lines[0].Shaping, prepared);
  // The earlier shaping must not leak into a plain segment: it is cleared for that segment, not
  // merely left in place.
  EXPECT_EQ(surface.Lines[1].Shaping, nullptr) << "a segment without one draws with none";
  EXPECT_EQ(surface.PreparedShaping(), other);

  // The surface now throws while the segment's shaping is current, so the old one has to be
  // restored during unwinding.
  surface.FailDrawing = true;
  EXPECT_THROW(Draw(surface, Block({{shaped}}), OfficeTextAlignment::Left), InvalidOperationError);
  EXPECT_EQ(surface.PreparedShaping(), other) << "restored when drawing fails";
}

}  // namespace
}  // namespace office_raster_rich_text_block_test
}  // namespace marlune::core::text
