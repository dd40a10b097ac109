/*
 * Checks where a laid-out block of plain text is drawn on a raster surface: the anchor of each
 * line, the shift of scripts, the spreading of justified words and the cases that draw nothing.
 * Block makes a layout with known line widths, Draw places it in a fixed frame, and a recording
 * surface keeps each call for the test to read. A surface collects across calls, so tests take a
 * fresh one per drawing unless they want the sum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/layout/OfficeRasterTextBlock.h"

namespace marlune::core::text {
namespace {

// Records each drawn line; each unit of text is one font size wide (so
// "aaa" at size 10 is 30 wide).
class RecordingSurface final : public IOfficeRasterTextSurface {
 public:
  // What the surface was told, before any aligning of its own: X is the anchor, whose meaning
  // depends on the alignment.
  struct Drawn {
    std::u16string Text;
    OfficeTextAlignment Alignment;
    double X;
    double Y;
    double Size;
  };
  std::vector<Drawn> Lines;

  // Family and font style are ignored, so widths depend only on length and size.
  double MeasureText(std::u16string_view text, std::int32_t, std::u16string_view, double size) override {
    return static_cast<double>(text.size()) * size;
  }
  void DrawTextLine(std::u16string_view text, const OfficeRasterTextStyle&, double size,
                    OfficeTextAlignment alignment, double x, double y) override {
    // The text arrives as a view, so it is copied to stay valid after the call.
    Lines.push_back({std::u16string(text), alignment, x, y, size});
  }
};

OfficeTextBlockLayout Block(std::vector<OfficeTextLine> lines, double lineHeight = 12) {
  OfficeTextBlockLayout layout;
  layout.Lines = std::move(lines);
  layout.FontSize = 10;
  layout.LineHeight = lineHeight;
  // Counts the stored lines, so it must come after the move above; the parameter can no longer be
  // relied on by then.
  layout.Height = lineHeight * static_cast<double>(layout.Lines.size());
  return layout;
}

void Draw(RecordingSurface& surface, const OfficeTextBlockLayout& layout, OfficeTextAlignment alignment,
          bool centerInLine = false, OfficeTextBaseline baseline = OfficeTextBaseline::Normal,
          OfficeColor color = OfficeColor(0, 0, 0)) {
  OfficeRasterTextStyle style;
  style.Color = color;
  // The frame runs from 20 to 120 across and starts at 5 down, which gives a left edge of 20, a
  // right edge of 120 and a first line at y 5.
  OfficeRasterTextBlock::DrawRasterTextBlock(surface, layout, 20, 5, 100, 50, style, alignment,
                                             OfficeTextVerticalAlignment::Top, centerInLine, baseline);
}

TEST(OfficeRasterTextBlock, LinesAreAnchoredOnTheFrameByTheirAlignment) {
  // The line is 30 wide with an offset of 10.
  const auto layout = Block({{30, 10, u"abc"}});
  struct Case {
    OfficeTextAlignment Alignment;
    double Anchor;
  };
  // The offset narrows the room from the left, to 30 through 120. Left anchors at 30, center at
  // the middle of that room, (30 + 120) / 2 = 75, and right at 120.
  for (const Case c : {Case{OfficeTextAlignment::Left, 30}, Case{OfficeTextAlignment::Center, 75},
                       Case{OfficeTextAlignment::Right, 120}}) {
    RecordingSurface surface;
    Draw(surface, layout, c.Alignment);
    ASSERT_EQ(surface.Lines.size(), 1u);
    EXPECT_DOUBLE_EQ(surface.Lines[0].X, c.Anchor) << static_cast<int>(c.Alignment);
    EXPECT_EQ(surface.Lines[0].Alignment, c.Alignment) << "the surface aligns the text on its anchor";
  }
}

TEST(OfficeRasterTextBlock, FontBoxesCentreInTallLinesAndScriptsShrinkAndShift) {
  RecordingSurface tall;
  // A size of 10 in a line of 14 leaves 4, half of it above: 5 + 2 = 7, and the next line is 14
  // further down.
  Draw(tall, Block({{10, 0, u"a"}, {10, 0, u"b"}}, 14), OfficeTextAlignment::Left, true);
  ASSERT_EQ(tall.Lines.size(), 2u);
  EXPECT_DOUBLE_EQ(tall.Lines[0].Y, 7);
  EXPECT_DOUBLE_EQ(tall.Lines[1].Y, 21);
  RecordingSurface tight;
  // Centering a size of 10 in a line of 8 would start 1 above the line, at 4; the shift is held at
  // 0 instead.
  Draw(tight, Block({{10, 0, u"a"}}, 8), OfficeTextAlignment::Left, true);
  EXPECT_DOUBLE_EQ(tight.Lines[0].Y, 5) << "a short line box starts at its top";

  RecordingSurface sub;
  // Scripts are drawn at 0.65 of the size. A subscript moves down by 1.5, from 5 to 6.5, and a
  // superscript up by 3, from 5 to 2.
  Draw(sub, Block({{10, 0, u"a"}}), OfficeTextAlignment::Left, false, OfficeTextBaseline::Subscript);
  EXPECT_DOUBLE_EQ(sub.Lines[0].Size, 6.5);
  EXPECT_DOUBLE_EQ(sub.Lines[0].Y, 6.5);
  RecordingSurface super;
  Draw(super, Block({{10, 0, u"a"}}), OfficeTextAlignment::Left, false, OfficeTextBaseline::Superscript);
  EXPECT_DOUBLE_EQ(super.Lines[0].Y, 2);
}

TEST(OfficeRasterTextBlock, JustifiedLinesSpreadTheirWordsButNotTheLastOrASingleWord) {
  RecordingSurface surface;
  // "aaa" and "bbbb" are 30 and 40 wide: the second word starts 60 in and
  // ends at the frame's right edge.
  Draw(surface,
       Block({{80, 0, u"aaa  bbbb"}, {30, 0, u"ccc"}, {99.995, 0, u"dd ee"}, {20, 0, u"f g"}}),
       OfficeTextAlignment::Justify);
  // The first line yields two records, one per word, and the other three one each.
  ASSERT_EQ(surface.Lines.size(), 5u);
  EXPECT_EQ(surface.Lines[0].Text, u"aaa");
  EXPECT_DOUBLE_EQ(surface.Lines[0].X, 20);
  EXPECT_EQ(surface.Lines[1].Text, u"bbbb");
  // The words take 70 of the 100, so the single gap becomes 30 and the second word starts at 20 +
  // 30 + 30 = 80. The two spaces of the source do not count.
  EXPECT_DOUBLE_EQ(surface.Lines[1].X, 80);
  // Words already stand at their final place, so they are passed on as left-aligned; justifying
  // must not reach the surface.
  EXPECT_EQ(surface.Lines[1].Alignment, OfficeTextAlignment::Left);
  EXPECT_EQ(surface.Lines[2].Text, u"ccc") << "one word is drawn whole";
  // The line's recorded width of 99.995 decides here, not the sum of its words, which is only 40.
  EXPECT_EQ(surface.Lines[3].Text, u"dd ee") << "a line that nearly fills the room is drawn whole";
  EXPECT_EQ(surface.Lines[4].Text, u"f g") << "the last line is not justified";
}

TEST(OfficeRasterTextBlock, EmptyFramesAndTransparentTextDrawNothing) {
  RecordingSurface surface;
  Draw(surface, Block({{10, 0, u"a"}}), OfficeTextAlignment::Left, false, OfficeTextBaseline::Normal,
       OfficeColor(0, 0, 0, 0));
  OfficeRasterTextStyle style;
  // A frame of width 0, with a visible style. Both drawings share one surface, so the check below
  // covers the two of them.
  OfficeRasterTextBlock::DrawRasterTextBlock(surface, Block({{10, 0, u"a"}}), 0, 0, 0, 10, style,
                                             OfficeTextAlignment::Left, OfficeTextVerticalAlignment::Top,
                                             false, OfficeTextBaseline::Normal);
  EXPECT_TRUE(surface.Lines.empty());
  // Spaces at either end give no empty words.
  EXPECT_EQ(OfficeRasterTextBlock::SplitJustifiableWords(u"  a \u00A0b  ").size(), 2u);
  // Nothing but spaces gives an empty list and not one empty word, so callers must not assume a
  // first element.
  EXPECT_TRUE(OfficeRasterTextBlock::SplitJustifiableWords(u"   ").empty());
}

}  // namespace
}  // namespace marlune::core::text
