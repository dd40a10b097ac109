/*
 * Checks the publisher context of rich-text layout, where text is shaped before it is measured, so
 * kerning reaches widths, line breaks, tab fields and render tokens. The fixture pairs the
 * advances of an installed font with a fake shaper that kerns just "A" before "V", so a kerned
 * width in a result shows that shaping was used. Tests lay out runs with the context, in several
 * cases also without it, and compare against sums of nominal advances. The last test works on
 * tokens and needs no font.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/FontFixture.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/rich/RichTextToken.h"

using marlune::core::CancellationToken;
using marlune::core::InvalidOperationError;
using marlune::core::OfficeColor;
using marlune::core::fonts::OfficeTrueTypeFont;
using marlune::core::text::CombineContextWords;
using marlune::core::text::CreateRichTextTokens;
using marlune::core::text::OfficePreparedTextShaping;
using marlune::core::text::OfficeRichTextBlockLayout;
using marlune::core::text::OfficeRichTextLine;
using marlune::core::text::OfficeRichTextMeasurement;
using marlune::core::text::OfficeRichTextRun;
using marlune::core::text::OfficeRichTextSegment;
using marlune::core::text::OfficeShapedGlyph;
using marlune::core::text::OfficeTextAlignment;
using marlune::core::text::OfficeTextBaseline;
using marlune::core::text::OfficeTextBlockRenderer;
using marlune::core::text::OfficeTextDecorationStyle;
using marlune::core::text::OfficeTextDirection;
using marlune::core::text::OfficeTextFeatureSettings;
using marlune::core::text::OfficeTextLayoutEngine;
using marlune::core::text::OfficeTextOverflowBehavior;
using marlune::core::text::OfficeTextShapingResult;
using marlune::core::text::OfficeTextTabAlignment;
using marlune::core::text::OfficeTextTabPlacement;
using marlune::core::text::OfficeTextTabStop;
using marlune::core::text::OfficeTextTabStops;

namespace rich_text_publisher_context_test {

namespace {

const OfficeColor kBlack(0, 0, 0);
const OfficeColor kRed(255, 0, 0);
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// The pair the fake shaper kerns, by this many font units.
constexpr std::int32_t kAvKern = 150;

// Liberation Sans with a shaper of its own: one glyph per letter at its
// nominal advance, except that "A" before "V" is kerned. Measuring without
// preparation never kerns, so context shaping shows in the widths.
class PublisherContext : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so helpers and tests use font_ without
  // checking it again.
  void SetUp() override {
    font_ = OfficeTrueTypeFont::TryLoad(
        marlune::test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf"));
    if (!font_) GTEST_SKIP() << "Liberation Sans is not installed";
  }

  double Units(char16_t letter) const {
    return font_->Outlines().AdvanceWidth(font_->Outlines().GlyphIndex(letter));
  }
  double UnitsPerEm() const { return font_->Outlines().UnitsPerEm(); }
  // Sums unkerned advances and scales them from font units: with 2048 units per em, an "A" of 1366
  // units is 13.34 wide at 20.
  double Nominal(std::u16string_view text, double size) const {
    double units = 0;
    for (char16_t letter : text) units += Units(letter);
    return units * size / UnitsPerEm();
  }

  // The kerning comes off the advance of the "A", so "V" keeps its nominal width. An "A" is kerned
  // only if its "V" is in the same text, which makes the result depend on how much context the
  // caller passes. One cluster per letter lets a shaping be cut between letters.
  OfficePreparedTextShaping::Prepared Shape(std::u16string_view text) const {
    std::vector<OfficeShapedGlyph> glyphs;
    std::vector<std::int32_t> clusters;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::int32_t glyph = font_->Outlines().GlyphIndex(text[i]);
      const bool kerned = text[i] == u'A' && i + 1 < text.size() && text[i + 1] == u'V';
      const auto advance = static_cast<std::int32_t>(Units(text[i])) - (kerned ? kAvKern : 0);
      glyphs.emplace_back(glyph, std::u16string(1, text[i]), static_cast<std::int32_t>(i), advance, 0, 0, 0);
      clusters.push_back(static_cast<std::int32_t>(i));
    }
    return OfficePreparedTextShaping::Create(
        font_, u"Test", std::u16string(text),
        OfficeTextShapingResult(std::move(glyphs), std::move(clusters), OfficeTextDirection::LeftToRight,
                                std::nullopt));
  }

  // The functions capture the fixture, so the measurement must not outlive it. The prepare
  // function ignores the size because Shape works in font units, which are scaled when the text is
  // measured.
  OfficeRichTextMeasurement Measurement(bool publisher) {
    return OfficeRichTextMeasurement(
        [this](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
          ++measureCalls_;
          return Nominal(text, size);
        },
        nullptr,
        [this](std::u16string_view text, double, std::u16string_view, std::int32_t,
               const OfficeTextFeatureSettings*) {
          ++prepareCalls_;
          return Shape(text);
        },
        publisher);
  }

  // Passing false for publisher keeps the same font and prepare function, so a difference between
  // two results comes from the context alone.
  OfficeRichTextBlockLayout LayOut(const std::vector<OfficeRichTextRun>& runs, double maxWidth,
                                   std::optional<OfficeTextTabStops> tabStops = std::nullopt,
                                   bool publisher = true) {
    const OfficeRichTextMeasurement measure = Measurement(publisher);
    return OfficeTextLayoutEngine::LayoutRichTextBlockCore(
        runs, measure, maxWidth, kUnbounded, 0, true, OfficeTextOverflowBehavior::Clip, std::nullopt, false,
        CancellationToken(), true, tabStops, nullptr);
  }

  OfficeTrueTypeFont::Face font_;
  int measureCalls_ = 0;
  int prepareCalls_ = 0;
};

std::u16string LineText(const OfficeRichTextLine& line) {
  std::u16string text;
  for (const auto& segment : line.Segments()) text += segment.Text();
  return text;
}

// Without a prepare function, neither the constructor flag nor ForPublisherContext turns the
// context on. With one, calling ForPublisherContext twice gives the same answer as calling it
// once.
TEST_F(PublisherContext, TheContextNeedsAPrepareFunction) {
  const auto measure = [](std::u16string_view text, double, std::u16string_view, std::int32_t) {
    return static_cast<double>(text.size());
  };
  const OfficeRichTextMeasurement plain(measure, nullptr, nullptr, true);
  EXPECT_FALSE(plain.PublisherContext());
  EXPECT_FALSE(plain.ForPublisherContext().PublisherContext());
  const OfficeRichTextMeasurement preparing = Measurement(false);
  EXPECT_FALSE(preparing.PublisherContext());
  EXPECT_TRUE(preparing.ForPublisherContext().PublisherContext());
  EXPECT_TRUE(preparing.ForPublisherContext().ForPublisherContext().PublisherContext());
}

// A superscript of size 10 is shaped at 10 but measured at its reduced 6.5, which works because
// the shaping's font units can be scaled to either. With the pair kerning threshold set, the
// prepare function receives a feature pointer that is not null.
TEST_F(PublisherContext, SegmentsPrepareAtTheirFullSizeAndMeasureFromTheirShaping) {
  std::optional<double> preparedSize;
  bool kerningFeatures = false;
  const OfficeRichTextMeasurement measure([this](std::u16string_view text, double size, std::u16string_view,
                                                 std::int32_t) { return Nominal(text, size); },
                                          nullptr,
                                          [&](std::u16string_view text, double size, std::u16string_view,
                                              std::int32_t, const OfficeTextFeatureSettings* features) {
                                            preparedSize = size;
                                            kerningFeatures = features != nullptr;
                                            return Shape(text);
                                          });
  OfficeRichTextRun superscript(u"AV", 10, kBlack, false, false, false, {}, false, std::nullopt,
                                OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None,
                                OfficeTextBaseline::Superscript);
  superscript.SetAutomaticPairKerningThreshold(8);
  const OfficeRichTextSegment segment(u"AV", 0, superscript);
  const OfficePreparedTextShaping::Prepared prepared = measure.Prepare(u"AV", segment);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(preparedSize, 10);
  EXPECT_TRUE(kerningFeatures);

  // The shaping counts only for its own text; measuring is at 6.5 either way.
  const OfficeRichTextSegment shaped = segment.WithLayout(u"AV", 0, prepared);
  const double kerned = (Units(u'A') + Units(u'V') - kAvKern) * 6.5 / UnitsPerEm();
  // "VA" does not match the text of the shaping, so it falls back to the measuring function, as
  // does a segment that has no shaping.
  EXPECT_DOUBLE_EQ(measure.Measure(u"AV", shaped), kerned);
  EXPECT_DOUBLE_EQ(measure.Measure(u"VA", shaped), Nominal(u"VA", 6.5));
  EXPECT_DOUBLE_EQ(measure.Measure(u"AV", segment), Nominal(u"AV", 6.5));
}

// Kerning across the colour change narrows the line by 150 units, about 1.46 at 20 pt. Colour
// still separates the segments, so the first carries the shaping for "xx A" with the kerned "A",
// and "V" keeps its nominal width.
TEST_F(PublisherContext, WordsAcrossColourRunsAreShapedAsOne) {
  // "A" red and "V" black are one word in one context: kerned together and
  // never broken between the runs.
  const std::vector<OfficeRichTextRun> runs = {{u"xx A", 20, kBlack}, {u"V", 20, kRed}};
  const double kerned = (Units(u'A') + Units(u'V') - kAvKern) * 20 / UnitsPerEm();
  const double line = Nominal(u"xx ", 20) + kerned;

  const OfficeRichTextBlockLayout publisher = LayOut(runs, kUnbounded);
  ASSERT_EQ(publisher.Lines.size(), 1u);
  EXPECT_NEAR(publisher.Lines[0].Width(), line, 1e-9);
  const auto& segments = publisher.Lines[0].Segments();
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].Text(), u"xx A");
  EXPECT_EQ(segments[1].Text(), u"V");
  ASSERT_TRUE(segments[0].PreparedShaping() && segments[1].PreparedShaping());
  EXPECT_EQ(segments[0].PreparedShaping()->Text(), u"xx A");
  EXPECT_NEAR(segments[1].Width(), Nominal(u"V", 20), 1e-9);

  const OfficeRichTextBlockLayout plain = LayOut(runs, kUnbounded, std::nullopt, false);
  EXPECT_NEAR(plain.Lines[0].Width(), Nominal(u"xx AV", 20), 1e-9);
  EXPECT_EQ(plain.Lines[0].Segments()[0].PreparedShaping(), nullptr);

  // Just too narrow for the kerned word after "xx ": "AV" moves down whole.
  const OfficeRichTextBlockLayout wrapped = LayOut(runs, line - 0.01);
  // By width "xx A" would still fit, so this fails if the boundary between runs counts as a place
  // to break.
  ASSERT_EQ(wrapped.Lines.size(), 2u);
  EXPECT_EQ(LineText(wrapped.Lines[0]), u"xx ");
  EXPECT_EQ(LineText(wrapped.Lines[1]), u"AV");
}

// An underline, a highlight or a non-ASCII letter keeps the run out of the context, so its width
// stays nominal although it contains "AV". The plain text is kerned once per word: 2 × 150 units,
// about 1.76 at 12 pt.
TEST_F(PublisherContext, OnlyPlainPrintableTextIsPrepared) {
  struct Case {
    const char* name;
    OfficeRichTextRun run;
    bool prepared;
  };
  const std::vector<Case> cases = {
      {"plain", {u"AV AV", 12, kBlack}, true},
      {"underlined", {u"AV AV", 12, kBlack, false, false, true}, false},
      {"highlighted",
       {u"AV AV", 12, kBlack, false, false, false, {}, false, OfficeColor(255, 255, 0)},
       false},
      {"not ASCII", {u"AV \u00C5V", 12, kBlack}, false},
  };
  for (const Case& c : cases) {
    const OfficeRichTextBlockLayout layout = LayOut({c.run}, kUnbounded);
    const auto& segments = layout.Lines.at(0).Segments();
    // A style that cannot share a context still merges into one segment.
    ASSERT_EQ(segments.size(), 1u) << c.name;
    EXPECT_EQ(segments[0].PreparedShaping() != nullptr, c.prepared) << c.name;
    const double width = c.prepared ? Nominal(u"AV AV", 12) - 2 * kAvKern * 12 / UnitsPerEm()
                                    : Nominal(segments[0].Text(), 12);
    EXPECT_NEAR(layout.Lines[0].Width(), width, 1e-9) << c.name;
  }
}

// The line splits into a word, two spaces and a word. The token widths must add up to the line's
// width, or painting token by token would drift from the layout. The first token keeps the kerning
// it had in the line.
TEST_F(PublisherContext, LinesCarryRenderTokensCutFromTheirShaping) {
  const OfficeRichTextBlockLayout layout = LayOut({{u"AV  VA", 10, kBlack}}, kUnbounded);
  const OfficeRichTextLine& line = layout.Lines.at(0);
  ASSERT_TRUE(line.RenderTokens);
  const OfficeRichTextMeasurement measure = Measurement(true);
  const auto tokens = OfficeTextBlockRenderer::CreateRichTextRenderTokens(line, measure);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].Text, u"  ");
  EXPECT_TRUE(tokens[1].IsWhitespace);
  EXPECT_NEAR(tokens[0].Width, (Units(u'A') + Units(u'V') - kAvKern) * 10 / UnitsPerEm(), 1e-9);
  ASSERT_TRUE(tokens[2].Segment.PreparedShaping());
  EXPECT_EQ(tokens[2].Segment.PreparedShaping()->Text(), u"VA");
  EXPECT_NEAR(tokens[0].Width + tokens[1].Width + tokens[2].Width, line.Width(), 1e-9);

  // Placing the line again keeps its tokens only for the same segments.
  EXPECT_EQ(line.WithPlacement(line.SharedSegments(), 12, 0).RenderTokens, line.RenderTokens);
  // Tokens are cut from the segments, so a line given other segments must not keep the old ones.
  EXPECT_EQ(line.WithPlacement({}, 12, 0).RenderTokens, nullptr);

  // A shaping that joins a word and a space in one cluster cannot be cut.
  std::vector<OfficeShapedGlyph> glyphs = {OfficeShapedGlyph::CreatePositionedUsingNominalAdvance(
      font_->Outlines().GlyphIndex(u'A'), u"A ", 0, 0, 0)};
  // One glyph covers both the letter and the space, so no cluster starts at index 1, where the
  // word would have to end.
  const auto joined = OfficePreparedTextShaping::Create(
      font_, u"Test", u"A ",
      OfficeTextShapingResult(std::move(glyphs), std::vector<std::int32_t>{0},
                              OfficeTextDirection::LeftToRight, std::nullopt));
  const OfficeRichTextSegment segment =
      OfficeRichTextSegment(u"A ", 0, OfficeRichTextRun(u"", 10, kBlack)).WithLayout(u"A ", 1, joined);
  const OfficeRichTextLine uncut(std::vector<OfficeRichTextSegment>{segment}, 0, 0);
  // EXPECT_THROW would check the type alone, and the message counts here too. ADD_FAILURE reports
  // the case where nothing is thrown.
  try {
    OfficeTextBlockRenderer::CreateRichTextRenderTokens(uncut, measure);
    ADD_FAILURE() << "expected InvalidOperationError";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "A prepared rich-text context cannot split at its qualified paint boundary.");
  }
}

// The first advance is what remains of 100 after "a" and the field, which puts the full stop on
// the tab stop. An unkerned "AV" would make it about 0.73 too short. SourceEnd lies just past the
// tab character: 2 for the tab at index 1, 7 for the one at index 6.
TEST_F(PublisherContext, TabsAreRecordedAndCharacterFieldsMeasuredInContext) {
  // "AV.5" aligned on its full stop at 100: the field before the stop is
  // the kerned "AV".
  const OfficeTextTabStops stops({OfficeTextTabStop(100, OfficeTextTabAlignment::Character, u".")}, 36, 0);
  const OfficeRichTextBlockLayout layout = LayOut({{u"a\tAV.5\tb", 10, kBlack}}, kUnbounded, stops);
  const OfficeRichTextLine& line = layout.Lines.at(0);
  const double a = Nominal(u"a", 10);
  const double field = (Units(u'A') + Units(u'V') - kAvKern) * 10 / UnitsPerEm();
  ASSERT_EQ(line.TabPlacements.size(), 2u);
  EXPECT_EQ(line.TabPlacements[0].SourceEnd, 2);
  EXPECT_EQ(line.TabPlacements[0].StopIndex, 0);
  EXPECT_NEAR(line.TabPlacements[0].Advance, 100 - field - a, 1e-9);
  // The second tab comes after the text has passed 100, the one listed stop, so -1 is recorded
  // instead of an index.
  EXPECT_EQ(line.TabPlacements[1].StopIndex, -1);
  EXPECT_EQ(line.TabPlacements[1].SourceEnd, 7);

  // Outside the context nothing is recorded.
  EXPECT_TRUE(LayOut({{u"a\tAV.5", 10, kBlack}}, kUnbounded, stops, false).Lines.at(0).TabPlacements.empty());
}

// The fitted extent of an "A" is about 11.88, while its line is 13.34 wide. Code that compares the
// two must expect this gap on lines cut inside a kerned pair. A "V" has equal values, because the
// shaper takes nothing off its advance.
TEST_F(PublisherContext, ABrokenWordRecordsItsFittedExtent) {
  // Each letter of "AVAV" is 13.34 wide at 20 pt and a 20-wide line holds
  // one. An "A" cut before its "V" is measured with the "V" in view, so its
  // fitted extent is the kerned advance while the line alone is not kerned.
  const OfficeRichTextBlockLayout layout = LayOut({{u"AVAV", 20, kBlack}}, 20);
  ASSERT_EQ(layout.Lines.size(), 4u);
  const double kernedA = (Units(u'A') - kAvKern) * 20 / UnitsPerEm();
  const std::vector<double> fitted = {kernedA, Nominal(u"V", 20), kernedA, Nominal(u"V", 20)};
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    const OfficeRichTextLine& line = layout.Lines[i];
    ASSERT_TRUE(line.FittedExtent) << i;
    EXPECT_NEAR(line.FittedExtent->End - line.FittedExtent->Start, fitted[i], 1e-9) << i;
    EXPECT_NEAR(line.Width(), Nominal(LineText(line), 20), 1e-9) << i;
  }
  EXPECT_TRUE(LayOut({{u"AVAV", 20, kBlack}}, 20, std::nullopt, false).Lines[0].FittedExtent == std::nullopt);
}

// "c", "d" and "e" sit in three runs with no whitespace between them, so they form one token.
// Offsets run over the joined text, where "c" is at 3 and "e" at 5, hence the range 3 to 6.
TEST(RichTextContextWords, WordsOfSeveralRunsBecomeOneTokenWithParts) {
  const std::vector<OfficeRichTextRun> runs = {
      {u"ab c", 10, kBlack}, {u"d", 10, kRed}, {u"e f\tg", 10, kBlack}};
  const auto tokens =
      CombineContextWords(CreateRichTextTokens(runs, true, CancellationToken()), CancellationToken());
  std::vector<std::u16string> texts;
  for (const auto& token : tokens) texts.push_back(token.Text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"ab", u" ", u"cde", u" ", u"f", u"\t", u"g"}));
  const auto& word = tokens[2];
  ASSERT_EQ(word.Parts().size(), 3u);
  // The combined token takes its Run from the first part, so the red of "d" is found only through
  // Parts. A word inside one run, such as "ab", has no parts.
  EXPECT_EQ(word.Run, word.Parts()[0].Run);
  EXPECT_EQ(word.SourceStart, 3);
  EXPECT_EQ(word.SourceEnd, 6);
  EXPECT_FALSE(tokens[0].HasParts());
}

}  // namespace
}  // namespace rich_text_publisher_context_test
