/*
 * Checks how a finished rich text line is drawn: where its baseline falls, how its text splits
 * into tokens, and when and by how much it is justified. The helpers build lines whose units are
 * each half the font size wide, and the measurement given to the renderer follows the same rule,
 * so stored and measured widths agree. The tokens made from a line feed both the gap count and the
 * gap size, while the word count and the decision to justify take the line itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"

using marlune::core::OfficeColor;
using marlune::core::text::OfficeRichTextLine;
using marlune::core::text::OfficeRichTextMeasurement;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeRichTextSegment;
using marlune::core::text::OfficeTextAlignment;
using marlune::core::text::OfficeTextBlockRenderer;

namespace {

OfficeRichTextSegment Segment(std::u16string text, double size = 12) {
  // The length is read before the text is moved into the segment; afterwards the string could no
  // longer be relied on.
  const double width = static_cast<double>(text.size()) * 0.5 * size;
  return {std::move(text), width, OfficeRichTextRun(u"", size, OfficeColor(0, 0, 0))};
}

OfficeRichTextLine Line(std::vector<std::u16string> texts) {
  std::vector<OfficeRichTextSegment> segments;
  for (std::u16string& text : texts) segments.push_back(Segment(std::move(text), 10));
  return {std::move(segments), 0, 0};
}

OfficeRichTextMeasurement HalfSize() {
  return OfficeRichTextMeasurement(
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        return static_cast<double>(text.size()) * 0.5 * size;
      });
}

}  // namespace

TEST(OfficeTextBlockRenderer, BaselinesComeFromThePublisherGeometryOrTheGlyphBoxes) {
  OfficeRichTextLine line({Segment(u"a")}, 15, 0);
  // The size 12 glyph puts the baseline at 0.84 * 12 = 10.08. Publisher geometry adds half the
  // spare line height, (15 - 12) / 2 = 1.5, but adds nothing when the line, at 8, is lower than
  // the glyph.
  EXPECT_NEAR(OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, true, 15, 0), 11.58, 1e-12);
  EXPECT_NEAR(OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, false, 15, 0), 10.08, 1e-12);
  EXPECT_NEAR(OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, true, 8, 0), 10.08, 1e-12);
  line.BaselineOffset = 12;
  EXPECT_EQ(OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, true, 15, 100), 112);
  EXPECT_EQ(OfficeTextBlockRenderer::ResolveRichTextRenderLineHeight(line, 20), 15);
  EXPECT_EQ(OfficeTextBlockRenderer::ResolveRichTextRenderLineHeight(Line({u"a"}), 20), 20);
}

TEST(OfficeTextBlockRenderer, TokensGapsAndTheJustificationTest) {
  struct Case {
    std::vector<std::u16string> segments;
    std::int32_t words;
    std::int32_t gaps;
  };
  const std::vector<Case> cases = {
      {{u"a b"}, 2, 1},         {{u" a"}, 1, 0},
      {{u"a b "}, 2, 1},        {{u"ab", u"c d"}, 2, 1},  // "abc" is one word over two segments
      {{u"a  b", u" c"}, 3, 2},
  };
  for (const Case& c : cases) {
    const OfficeRichTextLine line = Line(c.segments);
    const auto tokens = OfficeTextBlockRenderer::CreateRichTextRenderTokens(line, HalfSize());
    EXPECT_EQ(OfficeTextBlockRenderer::CountRichTextJustifiableWords(line), c.words) << c.words;
    EXPECT_EQ(OfficeTextBlockRenderer::CountJustifiableRichTextGaps(tokens), c.gaps) << c.words;
  }

  const OfficeRichTextLine line = Line({u"a b"});
  const auto tokens = OfficeTextBlockRenderer::CreateRichTextRenderTokens(line, HalfSize());
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_TRUE(tokens[1].IsWhitespace);
  EXPECT_EQ(tokens[2].Text, u"b");
  // The tokens are 15 wide together, so a target of 25 adds 10 to the single gap. A target of 5
  // gives -10: the result is not clamped at zero.
  EXPECT_EQ(OfficeTextBlockRenderer::ResolveRichTextJustificationGap(tokens, 25), 10);
  EXPECT_EQ(OfficeTextBlockRenderer::ResolveRichTextJustificationGap(tokens, 5), -10);

  const auto justify = OfficeTextAlignment::Justify;
  // The line must be short of the width by more than 0.01, and the last line of the two stays
  // unjustified however wide the frame.
  EXPECT_TRUE(OfficeTextBlockRenderer::ShouldJustifyRichTextLine(line, 0, 2, 15.02, justify));
  EXPECT_FALSE(OfficeTextBlockRenderer::ShouldJustifyRichTextLine(line, 0, 2, 15.01, justify));
  EXPECT_FALSE(OfficeTextBlockRenderer::ShouldJustifyRichTextLine(line, 1, 2, 100, justify));
  EXPECT_FALSE(
      OfficeTextBlockRenderer::ShouldJustifyRichTextLine(line, 0, 2, 100, OfficeTextAlignment::Left));
  // A tab advance is a segment without text.
  EXPECT_FALSE(
      OfficeTextBlockRenderer::ShouldJustifyRichTextLine(Line({u"a", u"", u"b c"}), 0, 2, 100, justify));
}
