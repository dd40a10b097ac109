/*
 * Paints inline boxes and rules, alone and inside wrapped lines, then parses the content stream to
 * check paint order, rectangles and text positions. The first tests call AppendInlineElement with
 * an x and a baseline. The line tests wrap runs first and pass the result to PaintWrappedLines, as
 * positions depend on the wrap. The last test paints nothing: it turns wrapped lines back into
 * runs and wraps those again at another width.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PaintTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/layout/paragraphs/InlineElementPainting.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace inline_element_paint_test {
namespace {

using painttest::Count;
using painttest::Tokens;

const core::OfficeColor kRed(255, 0, 0, 255);
const core::OfficeColor kBlue(0, 0, 255, 255);

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// The box is 20 by 10 pt and its bottom edge lies 2 pt below the baseline.
std::shared_ptr<const PdfInlineBox> FilledBox(std::optional<std::u16string> alt = std::nullopt) {
  PdfInlineBox::Settings settings;
  settings.Fill = kRed;
  settings.BorderColor = kBlue;
  settings.BorderWidth = Points(1);
  settings.AltText = std::move(alt);
  return std::make_shared<const PdfInlineBox>(Points(20), Points(10), Points(-2), settings);
}

std::shared_ptr<const PdfInlineRule> TwoBandRule() {
  auto rule = std::make_shared<const PdfInlineRule>(Points(1), kRed, std::nullopt, Points(3));
  return std::make_shared<const PdfInlineRule>(*rule, 0.5, kBlue, 1);
}

// The four operands of every "re", in order.
std::vector<std::vector<double>> Rectangles(const std::string& content) {
  const std::vector<std::string> tokens = Tokens(content);
  std::vector<std::vector<double>> rectangles;
  // Starting at 4 guarantees four tokens before the operator. Comparing whole tokens keeps letters
  // inside longer words from counting as "re".
  for (std::size_t i = 4; i < tokens.size(); ++i)
    if (tokens[i] == "re")
      rectangles.push_back({std::stod(tokens[i - 4]), std::stod(tokens[i - 3]), std::stod(tokens[i - 2]),
                            std::stod(tokens[i - 1])});
  return rectangles;
}

TEST(InlineElementPaint, BoxPaintsFillThenBorderInItsOwnState) {
  std::string content;
  AppendInlineElement(content, *FilledBox(), 100, 500, false);
  const auto rectangles = Rectangles(content);
  ASSERT_EQ(rectangles.size(), 2u);
  // The lower edge is the baseline plus the offset: 500 - 2 = 498.
  EXPECT_EQ(rectangles[0], (std::vector<double>{100, 498, 20, 10}));
  // The border follows the same rectangle as the fill and is not moved inward by half its width.
  EXPECT_EQ(rectangles[1], rectangles[0]);
  // Filling after the stroke would cover the inner half of the border.
  EXPECT_LT(content.find(" f\n"), content.find(" S\n"));
  // The q and Q pair keeps the box's colours and line width from reaching the text that follows.
  EXPECT_EQ(content.rfind("q\n", 0), 0u);
  EXPECT_EQ(content.substr(content.size() - 2), "Q\n");
  EXPECT_EQ(Count(content, "BDC"), 0);
}

TEST(InlineElementPaint, AltTextOpensAFigureUnlessMarkedContentIsOpen) {
  std::string content;
  AppendInlineElement(content, *FilledBox(u"Logo"), 0, 0, false);
  // The alt text is written in hex, 4C6F676F for "Logo". The tag opens before the q and closes
  // after the Q, so it encloses the whole box.
  EXPECT_EQ(content.rfind("/Figure << /Alt <4C6F676F> >> BDC\n", 0), 0u) << content;
  EXPECT_EQ(content.substr(content.size() - 4), "EMC\n");
  std::string inside;
  // The last argument says that marked content is already open; then both BDC and EMC are left
  // out, so the pairs stay balanced.
  AppendInlineElement(inside, *FilledBox(u"Logo"), 0, 0, true);
  EXPECT_EQ(Count(inside, "BDC"), 0);
  EXPECT_EQ(Count(inside, "EMC"), 0);
}

TEST(InlineElementPaint, RuleBoxPaintsItsBandsOnlyWithWidth) {
  std::string content;
  AppendInlineElement(content, *PdfInlineBox::FromRule(TwoBandRule(), 50), 10, 100, false);
  const auto rectangles = Rectangles(content);
  ASSERT_EQ(rectangles.size(), 2u);
  // A band's offset is its lower edge above the baseline: 100 + 3 = 103 for the first and 100 + 1
  // = 101 for the second.
  EXPECT_EQ(rectangles[0], (std::vector<double>{10, 103, 50, 1}));
  EXPECT_EQ(rectangles[1], (std::vector<double>{10, 101, 50, 0.5}));
  EXPECT_EQ(Count(content, " f\n"), 2);

  std::string empty;
  AppendInlineElement(empty, *PdfInlineBox::FromRule(TwoBandRule(), 0), 10, 100, false);
  // Without width no band is painted, but the balanced state pair is still written.
  EXPECT_EQ(empty, "q\nQ\n");

  // A bare rule has no width to paint with; it must be made into a box first, and passing it
  // directly fails the cast.
  EXPECT_THROW(AppendInlineElement(empty, *TwoBandRule(), 0, 0, false), core::InvalidCastError);
}

TEST(InlineElementPaint, LineStopsTheTextForTheElementAndContinuesAfterIt) {
  PdfCreateOptions options;
  const std::vector<PdfTextRunPtr> runs = {PdfTextRun::Normal(u"ab "),
                                           std::make_shared<PdfTextRun>(FilledBox(), nullptr),
                                           PdfTextRun::Normal(u" cd")};
  RichRunBreakRequest wrap;
  wrap.Runs = runs;
  wrap.MaxWidth = 300;
  wrap.FontSize = 11;
  wrap.LineHeight = 13.2;
  wrap.Options = &options;
  const RichWrapResult wrapped = WrapRichRunsCoreWithFirstLineOrigin(wrap);
  ASSERT_EQ(wrapped.Lines.size(), 1u);

  std::string content;
  painttest::PaintWrappedLines(content, wrapped, options, 700);

  const double space = PdfWriter::EstimateSimpleTextWidth(u" ", PdfStandardFont::Helvetica, 11);
  // The line starts at 72, so the box stands after the width of "ab" and one space.
  const double boxX = 72 + PdfWriter::EstimateSimpleTextWidth(u"ab", PdfStandardFont::Helvetica, 11) + space;
  const auto rectangles = Rectangles(content);
  ASSERT_EQ(rectangles.size(), 2u);
  EXPECT_NEAR(rectangles[0][0], boxX, 0.01);
  // PDF does not allow path painting inside a text object, so the text is closed before the box
  // and opened again after it.
  EXPECT_EQ(Count(content, "BT\n"), 2);
  EXPECT_EQ(Count(content, "ET\n"), 2);
  // The box stands between the two text objects.
  const std::size_t box = content.find(" re");
  EXPECT_LT(content.find("ET\n"), box);
  EXPECT_GT(content.rfind("BT\n"), box);
  // The text after the box starts a space past its right edge.
  const std::vector<std::string> tokens = Tokens(content.substr(content.rfind("BT\n")));
  bool moved = false;
  // Tm takes six operands, hence the start at 6, and x is the fifth of them, two tokens before the
  // operator.
  for (std::size_t i = 6; i < tokens.size() && !moved; ++i)
    if (tokens[i] == "Tm") moved = std::abs(std::stod(tokens[i - 2]) - (boxX + 20)) < 0.01;
  EXPECT_TRUE(moved) << content;
  // The matrix above lands on the box's right edge, boxX + 20; the gap comes from the space shown
  // first, 20 in hex, ahead of "cd".
  EXPECT_NE(content.find("<206364> Tj"), std::string::npos) << content;
}

TEST(InlineElementPaint, JustifiedLineWithABoxEndsAtTheFrameEdge) {
  PdfCreateOptions options;
  std::vector<PdfTextRunPtr> runs;
  for (int i = 0; i < 12; ++i) {
    runs.push_back(PdfTextRun::Normal(u"fatura tutar "));
    // A box follows the words in rounds 1, 5 and 9, with a space run after it so that the next
    // word is separated from it.
    if (i % 4 == 1) runs.push_back(std::make_shared<PdfTextRun>(FilledBox(), nullptr));
    if (i % 4 == 1) runs.push_back(PdfTextRun::Normal(u" "));
  }
  RichRunWrapInput wrap;
  wrap.Runs = runs;
  wrap.MaxWidth = 300;
  wrap.FontSize = 11;
  wrap.LineHeight = 13.2;
  wrap.Options = &options;
  const RichWrapResult wrapped = WrapRichRunsWithSpacing(wrap, nullptr, PdfJustificationMode::InterWord);
  ASSERT_GE(wrapped.Lines.size(), 3u);

  PdfRunList none;
  // The block serves only to ask for justified alignment; the painted text comes from the wrapped
  // lines. It holds a pointer to the empty list, which therefore has to outlive it.
  const RichParagraphBlock block(&none, PdfAlign::Justify, std::nullopt, nullptr);
  std::string content;
  painttest::PaintWrappedLines(content, wrapped, options, 700, &block);
  const painttest::ShownText shown = painttest::ReadShownText(content, PdfStandardFont::Helvetica, nullptr);
  ASSERT_EQ(shown.LineEnds.size(), wrapped.Lines.size());
  std::size_t index = 0;
  // The ends are walked from the last entry backwards to pair them with the wrapped lines from the
  // first onwards; the equal sizes asserted above keep index in range.
  for (auto it = shown.LineEnds.rbegin(); it != shown.LineEnds.rend(); ++it, ++index) {
    bool boxed = false;
    for (const RichSeg& seg : wrapped.Lines[index].Segments) boxed = boxed || seg.Fields().InlineElement;
    // A line that ended at a space shows one more space for text extraction.
    const bool separator = wrapped.Lines[index].Segments.back().Fields().EndsWithTextSeparator;
    const double space =
        separator ? PdfWriter::EstimateSimpleTextWidth(u" ", PdfStandardFont::Helvetica, 11) : 0;
    // The frame ends at 72 + 300 = 372, and a shown separator adds one space width beyond it. The
    // last line is left out because justification does not stretch it.
    if (index + 1 < wrapped.Lines.size()) {
      EXPECT_NEAR(it->second, 372 + space, 0.001) << "line " << index << (boxed ? " with a box" : "");
    }
  }
}

TEST(InlineElementPaint, RebuiltRunsGiveTheRuleBackAndKeepOtherElements) {
  const std::vector<PdfTextRunPtr> runs = {
      PdfTextRun::Link(u"ab", u"https://example.com/"),
      PdfTextRun::Inline(TwoBandRule(), PdfTextRun::Link(u"ab", u"https://example.com/")),
      std::make_shared<PdfTextRun>(FilledBox(), nullptr)};
  RichRunBreakRequest wrap;
  wrap.Runs = runs;
  wrap.MaxWidth = 100;
  wrap.FontSize = 11;
  wrap.LineHeight = 13.2;
  const RichWrapResult wrapped = WrapRichRunsCoreWithFirstLineOrigin(wrap);
  const std::vector<PdfTextRunPtr> rebuilt =
      BuildTextRunsFromWrappedLines(wrapped.Lines, 0, wrapped.Lines.size());
  ASSERT_EQ(rebuilt.size(), 3u);
  // Wrapping had turned the rule into a box of fixed width. The rebuilt run must carry the
  // original rule again, or a new layout would keep the old width.
  EXPECT_EQ(rebuilt[1]->InlineElement(), runs[1]->InlineElement());
  // The run behind the rule had a link, which the rebuilt run does not carry.
  EXPECT_FALSE(rebuilt[1]->LinkUri());
  EXPECT_EQ(rebuilt[2]->InlineElement(), runs[2]->InlineElement());
  // Laid out again in a wider frame, the rule takes the new width; the box
  // after it moves to the next line.
  wrap.Runs = rebuilt;
  wrap.MaxWidth = 200;
  const RichWrapResult again = WrapRichRunsCoreWithFirstLineOrigin(wrap);
  ASSERT_FALSE(again.Lines.empty());
  const double ab = PdfWriter::EstimateSimpleTextWidth(u"ab", PdfStandardFont::Helvetica, 11);
  ASSERT_GE(again.Lines[0].Segments.size(), 2u);
  // The rule now fills what "ab" leaves of 200; a width kept from the first wrap would be 100
  // less.
  EXPECT_NEAR(again.Lines[0].Segments[1].Width(), 200 - ab, 1e-3);
  // With the first line full, the 20 pt box has no room left and makes a second line.
  EXPECT_EQ(again.Lines.size(), 2u);
}

}  // namespace
}  // namespace inline_element_paint_test
}  // namespace marlune::pdf
