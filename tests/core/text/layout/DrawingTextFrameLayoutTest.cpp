#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawingRichText.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"

using marlune::core::OfficeColor;
using marlune::core::drawing::OfficeDrawingRichText;
using marlune::core::drawing::OfficeDrawingRichTextSettings;
using marlune::core::drawing::OfficeDrawingTextMetrics;
using marlune::core::text::OfficeDrawingTextLayout;
using marlune::core::text::OfficePublisherFontMetrics;
using marlune::core::text::OfficeRichTextBlockLayout;
using marlune::core::text::OfficeRichTextHyphenation;
using marlune::core::text::OfficeRichTextLine;
using marlune::core::text::OfficeRichTextParagraph;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeRichTextSegment;
using marlune::core::text::OfficeTextAlignment;
using marlune::core::text::OfficeTextDecorationStyle;
using marlune::core::text::OfficeTextLabelSuffix;
using marlune::core::text::OfficeTextPadding;
using marlune::core::text::OfficeTextParagraphIndent;
using marlune::core::text::OfficeTextParagraphLabel;

namespace {

// Opaque, so text in this color has ink to measure; the transparent case below passes a fourth
// component of 0 instead.
const OfficeColor kBlack(0, 0, 0);
using Extent = OfficeDrawingTextMetrics::Extent;

// Every UTF-16 unit is half the size wide; ink is the nominal em box.
OfficeDrawingTextMetrics FakeMetrics(
    OfficeDrawingTextMetrics::PublisherFontFunction publisherFont = nullptr) {
  // The callbacks in order give the advance, the ink above and below the baseline with up
  // negative, and the ink from left to right. For "ab" at size 10 that is 10 wide, from -8.4 to
  // 1.6 and from 0 to 10.
  return OfficeDrawingTextMetrics(
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return static_cast<double>(text.size()) * 0.5 * size;
      },
      [](std::u16string_view, double size, std::u16string_view, std::int32_t) {
        return Extent{-0.84 * size, 0.16 * size};
      },
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return Extent{0, static_cast<double>(text.size()) * 0.5 * size};
      },
      nullptr, nullptr, std::move(publisherFont));
}

// At the default size of 10 each unit is 5 wide under FakeMetrics, and a line is 12 high by the
// default factor of 1.2.
OfficeRichTextRun TextRun(std::u16string text, double size = 10) {
  return {std::move(text), size, kBlack};
}

// When paragraphs are given they are what gets laid out, and the runs do not appear in the lines.
// Tests with paragraphs therefore pass a lone "x" as runs, which would show up in a line count or
// text if it leaked through.
OfficeDrawingRichText Element(std::vector<OfficeRichTextRun> runs, double width, double height,
                              std::vector<OfficeRichTextParagraph> paragraphs = {}) {
  OfficeDrawingRichTextSettings settings;
  settings.Runs = std::move(runs);
  settings.Width = width;
  settings.Height = height;
  OfficeDrawingRichText element(std::move(settings));
  // Paragraphs are attached only when there are some, so an element without them is laid out from
  // its runs.
  if (!paragraphs.empty()) element.WithParagraphs(std::move(paragraphs));
  return element;
}

// The frame size is passed apart from the element's own size, so a test can lay an element out in
// less room than it was built with. The scale is fixed at 1 here; a test that needs another one
// calls the layout directly.
OfficeRichTextBlockLayout LayOut(const OfficeDrawingRichText& element, double width, double height,
                                 const OfficeDrawingTextMetrics& metrics = FakeMetrics()) {
  return OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(element, metrics, width, height, 1, false);
}

// Joins the segments, since one line may be split into several. A generated hyphen is part of the
// segment text and so appears in the result.
std::u16string LineText(const OfficeRichTextLine& line) {
  std::u16string text;
  for (const auto& segment : line.Segments()) text += segment.Text();
  return text;
}

}  // namespace

TEST(DrawingTextFrameLayout, RunsTakeTheElementsLineHeightAsASpacingFactor) {
  // 18 / 12 = 1.5. Without a line height the factor is 1.2, and a font size of 0, which cannot be
  // divided by, gives the same default.
  EXPECT_DOUBLE_EQ(OfficeDrawingTextLayout::ResolveLineHeightFactor(12, 18), 1.5);
  EXPECT_DOUBLE_EQ(OfficeDrawingTextLayout::ResolveLineHeightFactor(12, std::nullopt), 1.2);
  EXPECT_DOUBLE_EQ(OfficeDrawingTextLayout::ResolveLineHeightFactor(0, 18), 1.2);

  OfficeDrawingRichTextSettings settings;
  settings.Runs = {TextRun(u"aaa bbb", 12)};
  settings.Width = 100;
  settings.Height = 100;
  settings.LineHeight = 18;
  // At size 12 a unit is 6 wide: "aaa bbb" needs 42 and the frame has 30, so the text wraps after
  // the first word.
  settings.Wrap = true;
  const OfficeDrawingRichText element(settings);
  const OfficeRichTextBlockLayout layout = LayOut(element, 30, 100);
  ASSERT_EQ(layout.Lines.size(), 2u);
  EXPECT_EQ(layout.LineHeight, 18);
  // At scale 2 sizes and line heights double.
  const OfficeRichTextBlockLayout doubled =
      OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(element, FakeMetrics(), 60, 200, 2, false);
  // The frame was doubled along with the scale, so the text still breaks in the same place and
  // only the measures change.
  EXPECT_EQ(doubled.LineHeight, 36);
  EXPECT_EQ(doubled.Lines[0].Segments()[0].FontSize(), 24);

  // All sizes 0: the largest counts as 10, so a line height of 30 is a
  // factor of 3 on the size of 1 that unusable sizes are laid out at.
  settings.Runs = {TextRun(u"a", 0)};
  settings.LineHeight = 30;
  EXPECT_EQ(LayOut(OfficeDrawingRichText(settings), 100, 100).LineHeight, 3);
}

TEST(DrawingTextFrameLayout, PaintedHeightTakesInTheInkBeyondTheLines) {
  struct Case {
    Extent ink;  // about a baseline 10 below the top
    double height;
    double overhang;
    double required;
  };
  // With the baseline at 10, ink from -12 to 11 covers -2 to 21: 2 hang out above and the height
  // is 2 + 21 = 23. In the second case the ink passes the bottom by 0.0000000005, which the
  // painted height ignores but the required height reports. In the third the ink stays inside,
  // from 1 to 15, and the line's 20 stands.
  const std::vector<Case> cases = {
      {{-12, 11}, 23, 2, 23},
      {{-10, 10.0000000005}, 20, 0, 20.0000000005},
      {{-9, 5}, 20, 0, 20},
  };
  for (const Case& c : cases) {
    OfficeRichTextLine line(std::vector<OfficeRichTextSegment>{{u"a", 5, TextRun(u"a")}}, 20, 0);
    // Set by hand so that the ink, given relative to the baseline, has a known place in the line.
    line.BaselineOffset = 10;
    OfficeRichTextBlockLayout layout;
    layout.Lines = {line};
    layout.LineHeight = 20;
    layout.Height = 20;
    // Returns the case's ink for whatever segment it is asked about, so the fonts play no part.
    const auto segmentPaint = [&](const OfficeRichTextSegment&, double) {
      return std::optional<Extent>(c.ink);
    };
    // The tolerance has to stay well below the excess of the second case, or 20 would pass for
    // 20.0000000005.
    EXPECT_NEAR(OfficeDrawingTextLayout::RequiredFrameHeight(layout, nullptr, segmentPaint), c.required,
                1e-12);
    const OfficeRichTextBlockLayout painted =
        OfficeDrawingTextLayout::IncludePaintedHeight(layout, nullptr, segmentPaint, 30);
    // Compared exactly: the second case must come back as 20 itself, without the tiny excess.
    EXPECT_EQ(painted.Height, c.height);
    EXPECT_EQ(painted.TopOverhang, c.overhang);
    EXPECT_FALSE(painted.IsClipped);
    // A limit of 30 holds every case above, while 5 is less than the line alone and clips them
    // all.
    EXPECT_TRUE(OfficeDrawingTextLayout::IncludePaintedHeight(layout, nullptr, segmentPaint, 5).IsClipped);
  }
}

TEST(DrawingTextFrameLayout, SegmentPaintAddsHighlightsAndDecorations) {
  // Superscript at 10 is measured at 6.5 and, in the block, raised by 3.
  OfficeRichTextRun superscript(u"a", 10, kBlack, false, false, true, {}, false, std::nullopt,
                                OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None,
                                marlune::core::text::OfficeTextBaseline::Superscript);
  const OfficeRichTextSegment segment(u"a", 5, superscript);
  // No ink callback is given, so the nominal em box stands in for the glyphs. The size passed is
  // the reduced one, 0.65 × 10.
  const auto bounds = OfficeDrawingTextLayout::MeasureSegmentPaintBounds(segment, nullptr, 6.5);
  ASSERT_TRUE(bounds);
  // The top is -5.46. The raise of 3 is not part of a segment's own bounds; it belongs to the
  // block. At the bottom the box reaches 1.04 and the underline only 0.63, so the box decides the
  // end.
  EXPECT_DOUBLE_EQ(bounds->Start, -0.84 * 6.5);
  // The underline: 1 thick at 0.02 × 6.5 below the baseline.
  EXPECT_DOUBLE_EQ(bounds->End, std::max(0.16 * 6.5, 0.13 + 0.5));
  // A space of no width paints nothing, which is reported as no bounds at all and not as an empty
  // extent.
  EXPECT_FALSE(OfficeDrawingTextLayout::MeasureSegmentPaintBounds(
      OfficeRichTextSegment(u" ", 0, TextRun(u"")), nullptr, 10));
  // Fully transparent text has no bounds either, although it has a width and visible characters.
  const OfficeRichTextSegment transparent(u"a", 5, OfficeRichTextRun(u"a", 10, OfficeColor(0, 0, 0, 0)));
  EXPECT_FALSE(OfficeDrawingTextLayout::MeasureSegmentPaintBounds(transparent, nullptr, 10));

  // An underline at 16 widens the envelope by half its thickness each side.
  OfficeRichTextBlockLayout layout;
  layout.Lines = {OfficeRichTextLine(
      std::vector<OfficeRichTextSegment>{
          {u"ab", 16, OfficeRichTextRun(u"ab", 16, kBlack, false, false, true)}},
      0, 0)};
  layout.Width = 16;
  // The callback reports ink of exactly 0 to 16, so whatever lies outside that range in the result
  // comes from the underline.
  const auto [left, right] =
      OfficeDrawingTextLayout::HorizontalPaintEnvelope(layout, [](const OfficeRichTextSegment& s, double) {
        return Extent{0, s.Width()};
      });
  EXPECT_EQ(left, -0.5);
  EXPECT_EQ(right, 16.5);
}

TEST(DrawingTextFrameLayout, ParagraphsStackWithTheirGapsAndRoom) {
  // The padding values run left, top, right, bottom; the gaps below depend on that order.
  const auto paragraph = [](std::u16string text, OfficeTextPadding padding = {}) {
    return OfficeRichTextParagraph({TextRun(std::move(text))}, OfficeTextAlignment::Left, std::nullopt,
                                   padding);
  };
  // Bottom 4 then top 6: two gap lines in that order.
  const OfficeRichTextBlockLayout gaps = LayOut(
      Element({TextRun(u"x")}, 100, 100, {paragraph(u"a", {0, 0, 0, 4}), paragraph(u"b", {0, 6, 0, 0})}), 100,
      100);
  // The lines are "a", the gap of 4, the gap of 6 and "b". The two paddings are neither merged nor
  // reduced to the larger one, so code that walks the lines must expect lines without text.
  ASSERT_EQ(gaps.Lines.size(), 4u);
  EXPECT_EQ(gaps.Lines[1].Height(), 4);
  // A gap line has a height but no segments; reading its first segment would be out of range.
  EXPECT_TRUE(gaps.Lines[1].Segments().empty());
  EXPECT_EQ(gaps.Lines[2].Height(), 6);
  EXPECT_EQ(LineText(gaps.Lines[3]), u"b");
  // 12 + 4 + 6 + 12 = 34, well within the 100 available.
  EXPECT_FALSE(gaps.IsClipped);

  // Padding that leaves no room skips the paragraph; the next one follows.
  const OfficeRichTextBlockLayout skipped = LayOut(
      Element({TextRun(u"x")}, 100, 100, {paragraph(u"a", {50, 0, 50, 0}), paragraph(u"b")}), 100, 100);
  // Left and right padding of 50 each use up the whole 100. The paragraph leaves no empty line or
  // gap behind.
  ASSERT_EQ(skipped.Lines.size(), 1u);
  EXPECT_EQ(LineText(skipped.Lines[0]), u"b");
  // Leaving out a paragraph counts as clipping, even though the text that is shown fits.
  EXPECT_TRUE(skipped.IsClipped);

  // A 12-high line in a frame 10 high: only shown when overflow is visible.
  OfficeDrawingRichText tall = Element({TextRun(u"x")}, 100, 10, {paragraph(u"a")});
  const OfficeRichTextBlockLayout hidden = LayOut(tall, 100, 10);
  EXPECT_TRUE(hidden.Lines.empty());
  // A line that is dropped adds nothing to the height either.
  EXPECT_EQ(hidden.Height, 0);
  EXPECT_TRUE(hidden.IsClipped);
  // The same element is laid out again with only this flag changed, so the differences below come
  // from it alone.
  tall.OverflowVisible = true;
  const OfficeRichTextBlockLayout shown = LayOut(tall, 100, 10);
  ASSERT_EQ(shown.Lines.size(), 1u);
  // The height is that of the text, not of the frame, and with visible overflow going past the
  // frame is not reported as clipping.
  EXPECT_EQ(shown.Height, 12);
  EXPECT_FALSE(shown.IsClipped);
}

TEST(DrawingTextFrameLayout, UnwrappedLinesHangOutByTheirAlignment) {
  // A line 120 wide in 100: right-aligned it starts at -20 unwrapped.
  const OfficeRichTextParagraph right({TextRun(std::u16string(24, u'a'))}, OfficeTextAlignment::Right);
  // Element leaves wrapping at its default, so the 24 units stay on one line.
  const OfficeRichTextBlockLayout layout = LayOut(Element({TextRun(u"x")}, 100, 100, {right}), 100, 100);
  ASSERT_EQ(layout.Lines.size(), 1u);
  // 100 - 120 = -20: the offset may be negative, and the overflow goes to the left so that the
  // right edges still meet.
  EXPECT_EQ(layout.Lines[0].Offset(), -20);
}

TEST(DrawingTextFrameLayout, LabelsMoveTheFirstLineAfterThem) {
  struct Case {
    double labelSize;
    double textAt;
  };
  // "1." then a tab, at 0 with a gap of 3, before text that starts at 18.
  for (const Case& c : std::vector<Case>{{10, 18}, {16, 19}}) {
    const OfficeTextParagraphLabel label{
        TextRun(u"1.", c.labelSize), 0,           OfficeTextAlignment::Left, std::nullopt, 3,
        OfficeTextLabelSuffix::Tab,  std::nullopt};
    const OfficeRichTextParagraph paragraph({TextRun(u"text")}, OfficeTextAlignment::Left, std::nullopt, {},
                                            OfficeTextParagraphIndent{18, 18}, std::nullopt, label);
    const OfficeRichTextBlockLayout layout =
        LayOut(Element({TextRun(u"x")}, 200, 100, {paragraph}), 200, 100);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const OfficeRichTextLine& line = layout.Lines[0];
    // The label is part of the line, so the line starts where the label does and not at the
    // indent.
    EXPECT_EQ(line.Offset(), 0);
    // Label, filler, text. Later code that looks for the paragraph's own text must step over the
    // first two.
    ASSERT_EQ(line.Segments().size(), 3u);
    EXPECT_EQ(line.Segments()[0].Text(), u"1.");
    // The tab comes out as a space whose width is whatever is left to the text: 18 - 10 = 8 in the
    // first case, 19 - 16 = 3 in the second.
    EXPECT_EQ(line.Segments()[1].Text(), u" ");
    // The label and its filler reach to where the text starts.
    EXPECT_DOUBLE_EQ(line.Segments()[0].Width() + line.Segments()[1].Width(), c.textAt) << c.labelSize;
  }
}

TEST(DrawingTextFrameLayout, PublisherGeometrySnapsBaselinesToTheGrid) {
  // The same line metrics are returned for any font and size, so the two cases differ in their
  // line height alone.
  const auto metrics = FakeMetrics([](std::u16string_view, double, std::u16string_view, std::int32_t) {
    return std::optional<OfficePublisherFontMetrics::LineMetrics>({10, 3, 10, 9, 3});
  });
  // Ten more of line height move the baseline by 9.48 and not by a round amount, which is the
  // effect of the snapping.
  for (const auto& [lineHeight, baseline] : std::vector<std::pair<double, double>>{{20, 17.04}, {10, 7.56}}) {
    OfficeRichTextParagraph paragraph({TextRun(u"a")}, OfficeTextAlignment::Left, lineHeight);
    // The geometry is chosen per paragraph, and the flag has to be set before the paragraph is put
    // into the element.
    paragraph.UsePublisherLineGeometry = true;
    const OfficeRichTextBlockLayout layout =
        LayOut(Element({TextRun(u"x")}, 100, 100, {paragraph}), 100, 100, metrics);
    ASSERT_EQ(layout.Lines.size(), 1u);
    // The offset is optional, so it is checked before it is read below.
    ASSERT_TRUE(layout.Lines[0].BaselineOffset);
    EXPECT_NEAR(*layout.Lines[0].BaselineOffset, baseline, 1e-9) << lineHeight;
    // Only the baseline snaps; the line keeps the exact height that was asked for.
    EXPECT_EQ(layout.Lines[0].Height(), lineHeight);
  }
}

TEST(DrawingTextFrameLayout, ParagraphHyphenationBreaksTheWordThatDoesNotFit) {
  struct Case {
    double width;
    std::string language;
    bool suppressed;
    std::vector<std::u16string> lines;
  };
  // Each unit is 5 pt wide; "hyphenation" breaks as hy-phen-ation.
  const std::vector<Case> cases{
      {60, "en-US", false, {u"the hyphen-", u"ation"}},
      // Wider than a whole line: hyphenated before it would be cut.
      {30, "en-US", false, {u"the ", u"hy-", u"phen-", u"ation"}},
      {60, "en-US", true, {u"the ", u"hyphenation"}},
      // No built-in patterns: nothing to break with.
      {60, "tr-TR", false, {u"the ", u"hyphenation"}},
  };
  for (const Case& c : cases) {
    OfficeRichTextParagraph paragraph({TextRun(u"the hyphenation")}, OfficeTextAlignment::Left);
    paragraph.Hyphenation = OfficeRichTextHyphenation{c.language};
    // Suppression is set next to a valid language, to show that it wins over it.
    paragraph.HyphenationSuppressed = c.suppressed;
    OfficeDrawingRichTextSettings settings;
    settings.Runs = {TextRun(u"x")};
    settings.Width = c.width;
    settings.Height = 100;
    // Element has no argument for wrapping, which is why this test fills in the settings itself.
    settings.Wrap = true;
    OfficeDrawingRichText element(std::move(settings));
    element.WithParagraphs({paragraph});
    const OfficeRichTextBlockLayout layout = LayOut(element, c.width, 100);
    std::vector<std::u16string> lines;
    for (const OfficeRichTextLine& line : layout.Lines) lines.push_back(LineText(line));
    EXPECT_EQ(lines, c.lines) << c.width << " " << c.language;
    // Only a line that ends in a generated hyphen says so; its source ends
    // before the rest of the word.
    for (const OfficeRichTextLine& line : layout.Lines)
      EXPECT_EQ(line.EndsWithGeneratedHyphen, LineText(line).ends_with(u"-"));
    // "the " and "hyphen" are 10 units of source. The line's text has 11, since the generated
    // hyphen has no counterpart in the source.
    if (c.lines.front() == u"the hyphen-") {
      EXPECT_EQ(layout.Lines[0].SourceEnd, 10);
    }
  }
}

TEST(DrawingTextFrameLayout, ShrinkingParagraphsStopsAtTheMinimumSize) {
  // Runs of 24 and 8 in a frame too small for anything: the largest shrinks
  // to 6 points (a scale of 0.25), the other to 2.
  OfficeDrawingRichTextSettings settings;
  settings.Runs = {TextRun(u"x")};
  settings.Width = 100;
  settings.Height = 1;
  settings.ShrinkToFit = true;
  OfficeDrawingRichText element(settings);
  element.WithParagraphs(
      {OfficeRichTextParagraph({TextRun(u"a", 24), TextRun(u"b", 8)}, OfficeTextAlignment::Left)});
  // In a frame 1 high even the shrunken line is too tall and would be dropped, leaving no segments
  // to look at.
  element.OverflowVisible = true;
  const OfficeRichTextBlockLayout layout = LayOut(element, 100, 1);
  ASSERT_FALSE(layout.Lines.empty());
  const auto& segments = layout.Lines[0].Segments();
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_DOUBLE_EQ(segments[0].FontSize(), 6);
  // The minimum holds for the largest size only. Smaller runs follow the same scale, 8 × 0.25 = 2,
  // and may end up below 6, so the proportions between runs are kept.
  EXPECT_DOUBLE_EQ(segments[1].FontSize(), 2);
}
