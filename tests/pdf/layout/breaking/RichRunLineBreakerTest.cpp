/*
 * Wraps small paragraphs of styled runs and compares the text, widths, heights and segment fields
 * of the resulting lines with values worked out by hand. Most tests build runs, put them into a
 * request, change a few of its fields and hand it to the line breaker; a few enter through the
 * spacing-aware wrappers instead, which take a smaller input. Expected widths come from the
 * estimator for Helvetica at 10 points rather than from literals, so a limit such as one word plus
 * a point says where the break must fall. Tab stops, line spacing and options are passed as
 * pointers, so they have to stay alive until the wrap call returns. The tests share helpers but no
 * changing state, and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/office/OfficeLength.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/BidiLineLayout.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichWordCompression.h"
#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace {

// The size given to the requests and the default of W. The two must agree, or the expected widths
// would no longer match the widths of runs that name no size of their own.
constexpr double kSize = 10;

// Measures in regular Helvetica only. A test with bold runs has to call the estimator itself with
// the bold font, as the test of the word split over two runs does.
double W(std::u16string_view text, double size = kSize) {
  return PdfWriter::EstimateSimpleTextWidth(text, PdfStandardFont::Helvetica, size);
}

// Tab stops and run sizes take an OfficeLength, while the request takes plain doubles in points.
// This scales the length of one point, held in EMU, by the number of points.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// With the default formatting the run names neither font nor size, and is laid out with those of
// the request; pass a formatting to override either.
PdfTextRunPtr Text(std::u16string text, PdfTextRunFormatting formatting = {}) {
  return PdfTextRun::Normal(std::move(text), formatting);
}

// A run off the baseline, without a size of its own. The layout both shrinks and shifts it: at a
// request size of 10 it is measured at 6.5, as MixedSizesAndRises checks.
PdfTextRunPtr Raised(std::u16string text, PdfTextBaseline baseline) {
  PdfTextRunParameters parameters;
  parameters.text = std::move(text);
  parameters.baseline = baseline;
  return PdfTextRun::Create(parameters);
}

RichRunBreakRequest Request(const std::vector<PdfTextRunPtr>& runs, double maxWidth) {
  RichRunBreakRequest request;
  request.Runs = runs;
  request.MaxWidth = maxWidth;
  request.FontSize = kSize;
  request.LineHeight = 14;
  return request;
}

// The text of each line: a leading space shows as " ", a leading tab as
// "\t", a hard break as "|".
std::vector<std::u16string> LineTexts(const RichWrapResult& result) {
  std::vector<std::u16string> texts;
  for (const RichLine& line : result.Lines) {
    std::u16string text;
    for (const RichSeg& seg : line.Segments) {
      // A separator without advance is left out, so the expected texts show only spaces that take
      // up width. A space whose count is 0 still shows as one, through the lower bound of 1.
      if (seg.LeadingSpace() && seg.LeadingAdvance() > 0)
        text += seg.Fields().LeadingIsTab ? u"\t"
                                          : std::u16string(std::max(seg.Fields().LeadingSpaceCount, 1), u' ');
      text += seg.Text();
      // Added after the segment's own text, so a blank line that holds just a break reads "|".
      if (seg.Fields().EndsWithHardBreak) text += u"|";
    }
    texts.push_back(text);
  }
  return texts;
}

// Keeps the order of the lines, so entry i belongs to line i and can be paired with the expected
// widths by index.
std::vector<double> LineWidths(const RichWrapResult& result) {
  std::vector<double> widths;
  for (const RichLine& line : result.Lines) widths.push_back(MeasureRichLineWidth(line));
  return widths;
}

// One row of the table below. Runs holds the text of each run in order, Lines uses the notation of
// LineTexts, and Widths has one entry in points for each expected line.
struct BreakCase {
  const char* Name;
  std::vector<std::u16string> Runs;
  double MaxWidth;
  std::vector<std::u16string> Lines;
  std::vector<double> Widths;
};

TEST(RichRunLineBreaker, RightToLeftTextIsNotedPerRunAndStillResolvesAcrossLines) {
  // The words of a Latin run are noted as holding no right-to-left text;
  // the Latin words of a run that holds Hebrew further on are not, so a
  // paragraph, or a slice of its lines, still finds the Hebrew.
  const std::u16string hebrew = u"\u05D0\u05D7\u05EA";
  // One point more than "alpha" leaves no room for a second word beside it, so the Hebrew word
  // ends up alone on the last line, which the slices below rely on.
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(
      Request({Text(u"alpha beta "), Text(u"gamma delta " + hebrew)}, W(u"alpha") + 1));
  ASSERT_GE(result.Lines.size(), 3u);
  EXPECT_EQ(LineTexts(result).back(), hebrew);
  for (const RichLine& line : result.Lines) {
    for (const RichSeg& seg : line.Segments) {
      // A segment without text holds no word whose note could be compared.
      if (seg.Text().empty()) continue;
      EXPECT_EQ(seg.Fields().Text.WithoutRightToLeft(), seg.Text() == u"alpha" || seg.Text() == u"beta")
          << std::string(seg.Text().begin(), seg.Text().end());
    }
  }
  using Levels = std::vector<std::optional<std::uint8_t>>;
  const std::size_t count = result.Lines.size();
  // Three views of the same lines. The whole paragraph opens with Latin letters and has Hebrew
  // further on, so all its lines get level 0. The first two lines alone hold no right-to-left text
  // and get no level. The last line alone opens with Hebrew and gets level 1. A slice is thus
  // judged by its own lines, not by the paragraph it was cut from.
  EXPECT_EQ(ResolveRichParagraphBidiLevels(result.Lines, false), Levels(count, std::uint8_t{0}));
  const std::vector<RichLine> latinSlice(result.Lines.begin(), result.Lines.begin() + 2);
  EXPECT_EQ(ResolveRichParagraphBidiLevels(latinSlice, false), Levels(2, std::nullopt));
  const std::vector<RichLine> hebrewSlice(result.Lines.end() - 1, result.Lines.end());
  EXPECT_EQ(ResolveRichParagraphBidiLevels(hebrewSlice, false), Levels{1});
}

TEST(RichRunLineBreaker, BreaksPlainTextIntoLines) {
  const double aaa = W(u"aaa");
  const double space = W(u" ");
  // A limit of 100 is wide enough for these short texts, so only line feeds break them; the other
  // limits are built from word widths to place the break exactly. The two overflow rows bracket
  // the tolerance: 5e-8 points too wide still fits, 1e-6 too wide breaks. In the chunked row seven
  // letters meet room for three, which gives 3, 3 and 1.
  const std::vector<BreakCase> cases = {
      {"hard break", {u"ab\ncd"}, 100, {u"ab|", u"cd"}, {W(u"ab"), W(u"cd")}},
      {"CR LF is LF", {u"ab\r\ncd"}, 100, {u"ab|", u"cd"}, {W(u"ab"), W(u"cd")}},
      {"lone CR is LF", {u"ab\rcd"}, 100, {u"ab|", u"cd"}, {W(u"ab"), W(u"cd")}},
      {"trailing LF drops the empty line", {u"ab\n"}, 100, {u"ab|"}, {W(u"ab")}},
      {"two LFs keep the empty line between", {u"a\n\nb"}, 100, {u"a|", u"|", u"b"}, {W(u"a"), 0, W(u"b")}},
      {"a space at the line end disappears", {u"aaa aaa"}, aaa + 1, {u"aaa", u"aaa"}, {aaa, aaa}},
      {"spaces collapse to one", {u"aaa   aaa"}, 100, {u"aaa aaa"}, {2 * aaa + space}},
      {"overflow below 1e-7 stays", {u"aaa aaa"}, 2 * aaa + space - 5e-8, {u"aaa aaa"}, {2 * aaa + space}},
      {"overflow of 1e-6 breaks", {u"aaa aaa"}, 2 * aaa + space - 1e-6, {u"aaa", u"aaa"}, {aaa, aaa}},
      {"runs join on one line", {u"aaa ", u"aaa"}, 100, {u"aaa aaa"}, {2 * aaa + space}},
      {"a separator at a run end breaks there", {u"aaa ", u"aaa"}, aaa + 1, {u"aaa", u"aaa"}, {aaa, aaa}},
      {"line-end split after a hyphen",
       {u"aaa aa-aa"},
       aaa + space + W(u"aa-") + 0.01,
       {u"aaa aa-", u"aa"},
       {aaa + space + W(u"aa-"), W(u"aa")}},
      {"a token wider than the line is chunked",
       {u"aaaaaaa"},
       aaa + 0.01,
       {u"aaa", u"aaa", u"a"},
       {aaa, aaa, W(u"a")}},
      {"empty text gives no line", {u""}, 100, {}, {}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<PdfTextRunPtr> runs;
    // Every string becomes a run of its own, so a row with two strings tests what happens at the
    // boundary between runs.
    for (const std::u16string& text : c.Runs) runs.push_back(Text(text));
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, c.MaxWidth));
    EXPECT_EQ(LineTexts(result), c.Lines);
    // Heights runs parallel to Lines: one entry per line, also when there are no lines at all.
    ASSERT_EQ(result.Heights.size(), result.Lines.size());
    const std::vector<double> widths = LineWidths(result);
    // Has to stop the test on a mismatch, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(widths.size(), c.Widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.Widths[i], 0.001) << i;
    // The row with empty text yields no line, and front() or back() of an empty vector is
    // undefined.
    if (!result.Lines.empty()) {
      EXPECT_TRUE(result.Lines.front().IsFirstParagraphLine);
      EXPECT_TRUE(result.Lines.back().IsLastParagraphLine);
    }
  }
}

// The words of a run view one copy of its text, line feeds normalised,
// and stay readable once the runs and the request are gone.
TEST(RichRunLineBreaker, WordsViewTheirRunsTextBeyondTheRuns) {
  // Declared outside the block so that it outlives the runs and the temporary request; the views
  // read below can then only rest on text that the result itself keeps alive.
  RichWrapResult result;
  {
    const std::vector<PdfTextRunPtr> runs = {Text(u"alpha beta\r\ngamma"), Text(u" delta")};
    result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, 1000));
  }
  ASSERT_EQ(result.Lines.size(), 2u);
  EXPECT_EQ(LineTexts(result), (std::vector<std::u16string>{u"alpha beta|", u"gamma delta"}));
  const std::u16string_view alpha = result.Lines[0].Segments[0].Text();
  const std::u16string_view beta = result.Lines[0].Segments[1].Text();
  const std::u16string_view gamma = result.Lines[1].Segments[0].Text();
  // Offsets into the normalised copy "alpha beta\ngamma": "beta" starts at 6, the line feed sits
  // at 10 and "gamma" starts at 11. Had the CR stayed in the copy, "gamma" would start at 12.
  // Comparing pointers also shows that the three words share one buffer.
  EXPECT_EQ(beta.data(), alpha.data() + 6);
  EXPECT_EQ(gamma.data(), alpha.data() + 11);
}

TEST(RichRunLineBreaker, MarksTheSeparatorOfASoftBreak) {
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa\naaa")};
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, W(u"aaa") + 1));
  ASSERT_EQ(result.Lines.size(), 3u);
  EXPECT_TRUE(result.Lines[0].Segments.back().Fields().EndsWithTextSeparator);
  EXPECT_FALSE(result.Lines[0].Segments.back().Fields().EndsWithHardBreak);
  EXPECT_TRUE(result.Lines[1].Segments.back().Fields().EndsWithHardBreak);
  EXPECT_FALSE(result.Lines[2].Segments.back().Fields().EndsWithTextSeparator);
}

// Every segment of a field's text, on whichever line it lands, points at the
// one field object: the writer joins them into one field by that identity.
TEST(RichRunLineBreaker, SegmentsOfAFieldRunShareItsField) {
  const auto field = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::Text(u"d", u"2025-01-14", u"14 Ocak 2025", 0, 0, 1, 1, kSize, nullptr, nullptr),
      nullptr, nullptr);
  // Only the middle run carries the field, so the words before and after it show whether the field
  // leaks into its neighbours.
  const std::vector<PdfTextRunPtr> runs = {Text(u"Tarih: "), Text(u"aaa aaa aaa")->WithFormField(field),
                                           Text(u" tarihinde")};
  // The line takes the label and the first word of the field but not the second, so the field's
  // text has to spread over more than one line.
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, W(u"Tarih: aaa") + 0.01));
  std::vector<std::u16string> fieldTexts;
  for (const RichLine& line : result.Lines) {
    for (const RichSeg& seg : line.Segments) {
      const auto& carried = seg.Fields().ExtrasOrNone().FormField;
      if (carried) {
        // Compares two shared pointers, so it holds only for the same object; an equal copy of the
        // field would fail.
        EXPECT_EQ(carried, field);
        fieldTexts.emplace_back(seg.Text());
      }
    }
  }
  EXPECT_EQ(fieldTexts, (std::vector<std::u16string>{u"aaa", u"aaa", u"aaa"}));
  ASSERT_GE(result.Lines.size(), 3u);
  // The label and the closing word must carry no field, or they would be joined into it as further
  // pieces of its text.
  EXPECT_FALSE(result.Lines.front().Segments.front().Fields().ExtrasOrNone().FormField);
  EXPECT_FALSE(result.Lines.back().Segments.back().Fields().ExtrasOrNone().FormField);
}

TEST(RichRunLineBreaker, PreservedSpaces) {
  const double aaa = W(u"aaa");
  const double space = W(u" ");
  struct Case {
    const char* Name;
    PdfTextWhitespaceMode Mode;
    double MaxWidth;
    std::vector<std::u16string> Lines;
  };
  // Every space keeps its width; spaces that do not fit are dropped in mode
  // 1 (and stripped at the break), and move to the next line in mode 2.
  const std::vector<Case> cases = {
      {"preserve keeps all", PdfTextWhitespaceMode::Preserve, 100, {u"aaa   aaa"}},
      {"preserve drops the overflow", PdfTextWhitespaceMode::Preserve, aaa + 1.5 * space, {u"aaa", u"aaa"}},
      {"strict wraps the spaces",
       PdfTextWhitespaceMode::PreserveStrict,
       aaa + 1.5 * space,
       {u"aaa", u"   ", u"aaa"}},
  };
  // After the first word there is room for one and a half spaces, so the second of the three does
  // not fit. Preserve ends the line there and starts the next with the word. Strict mode moves the
  // group of three as a whole to the next line, where it leaves less than the width of "aaa", so
  // the second word needs a third line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<PdfTextRunPtr> runs = {Text(u"aaa   aaa")};
    RichRunBreakRequest request = Request(runs, c.MaxWidth);
    request.WhitespaceMode = c.Mode;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    EXPECT_EQ(LineTexts(result), c.Lines);
    // Kept spaces count into the measured width, so this also fails when a line ends in a space
    // that reaches past the limit.
    for (const double width : LineWidths(result)) EXPECT_LE(width, c.MaxWidth + 0.001);
  }
}

// A line that ends at spaces ends at a word boundary in every mode, so the
// text laid out again from its lines (the rest of a paragraph in its next
// frame) keeps the space there.
TEST(RichRunLineBreaker, LinesBrokenAtSpacesRebuildTheirText) {
  for (const PdfTextWhitespaceMode mode :
       {PdfTextWhitespaceMode::Collapse, PdfTextWhitespaceMode::Preserve}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa aaa")};
    // Room for a word and its separator but not for the next word, so both breaks fall on the
    // spaces of the text.
    RichRunBreakRequest request = Request(runs, W(u"aaa") + 1.5 * W(u" "));
    request.WhitespaceMode = mode;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_EQ(result.Lines.size(), 3u);
    // Joins the runs rebuilt from all three lines. If a line did not remember that it ended at a
    // space, two words would come back glued together, as in "aaaaaa".
    std::u16string text;
    for (const PdfTextRunPtr& run : BuildTextRunsFromWrappedLines(result.Lines, 0, result.Lines.size()))
      text += run->Text();
    EXPECT_EQ(text, u"aaa aaa aaa");
  }
}

TEST(RichRunLineBreaker, PreservedSpacesOfJustifiedLinesCountOnce) {
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa  aaa")};
  // This entry point takes the smaller input, which has no whitespace field set here: the mode
  // travels in the options, held by pointer, and the justification is an argument of its own.
  RichRunWrapInput input;
  input.Runs = runs;
  input.MaxWidth = 100;
  input.FontSize = kSize;
  input.LineHeight = 14;
  PdfCreateOptions options;
  options.SetTextWhitespaceMode(PdfTextWhitespaceMode::Preserve);
  input.Options = &options;
  // Both passes expect the same width: two words and two spaces. Were the preserved spaces added
  // once as text and again as justifiable word spaces, the second pass would measure four.
  for (const bool justified : {false, true}) {
    SCOPED_TRACE(justified);
    const RichWrapResult result = WrapRichRunsWithSpacing(
        input, nullptr, justified ? std::optional(PdfJustificationMode::InterWord) : std::nullopt);
    EXPECT_EQ(LineTexts(result), (std::vector<std::u16string>{u"aaa  aaa"}));
    ASSERT_EQ(result.Lines.size(), 1u);
    EXPECT_NEAR(MeasureRichLineWidth(result.Lines[0]), 2 * W(u"aaa") + 2 * W(u" "), 0.001);
  }
}

TEST(RichRunLineBreaker, WordSplitOverTwoRunsMovesWhole) {
  PdfTextRunFormatting bold;
  bold.standardFont = PdfStandardFont::HelveticaBold;
  // The word "Fatura" has no blank between its parts but changes font after "Fat", so the end of a
  // run must not be taken for a place to break.
  const std::vector<PdfTextRunPtr> runs = {Text(u"x Fat"), Text(u"ura", bold)};
  const double fat = W(u"Fat");
  const double ura = PdfWriter::EstimateSimpleTextWidth(u"ura", PdfStandardFont::HelveticaBold, kSize);
  // "x Fat" fits, "x Fatura" does not: the whole word moves.
  const double width = fat + ura + 1;
  // The premise of the test: "x Fat" alone would fit. Without it the break before "Fat" would come
  // from plain overflow and prove nothing about keeping the word together.
  ASSERT_LT(W(u"x Fat"), width);
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, width));
  ASSERT_EQ(LineTexts(result), (std::vector<std::u16string>{u"x", u"Fatura"}));
  // The word moves as one but stays two segments, because each part keeps the font of its run and
  // is measured with it.
  ASSERT_EQ(result.Lines[1].Segments.size(), 2u);
  EXPECT_EQ(result.Lines[1].Segments[1].Fields().Font, PdfStandardFont::HelveticaBold);
  EXPECT_NEAR(MeasureRichLineWidth(result.Lines[1]), fat + ura, 0.001);
  // Wider than any line, the word is no longer kept whole.
  const RichWrapResult narrow = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, std::max(fat, ura) + 1));
  // This limit takes either part but not both, so the word falls apart at the run boundary and
  // neither part is chunked.
  EXPECT_EQ(LineTexts(narrow), (std::vector<std::u16string>{u"x", u"Fat", u"ura"}));
}

TEST(RichRunLineBreaker, FirstLineWidthAndOriginOnLineZeroOnly) {
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa aaa aaa aaa")};
  // Ordinary lines take three words and the first only one, so five words fall 1, 3, 1. If the
  // first-line limit held further down, there would be five lines; if it were ignored, two.
  RichRunBreakRequest request = Request(runs, 3 * W(u"aaa") + 2 * W(u" ") + 1);
  request.FirstLineMaxWidth = W(u"aaa") + 1;
  request.FirstLineOrigin = 20;
  // The text has no tab character, so this stop shifts no word; it only makes the lines carry bar
  // tabs, whose offset reveals the origin.
  std::vector<PdfTabStop> stops = {PdfTabStop(Points(50), PdfTabAlignment::Bar, PdfTabLeaderStyle::None)};
  request.TabStops = &stops;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  EXPECT_EQ(LineTexts(result), (std::vector<std::u16string>{u"aaa", u"aaa aaa aaa", u"aaa"}));
  // Bar tabs are drawn back at the frame edge: the origin shows in their offset.
  ASSERT_EQ(result.Lines.size(), 3u);
  EXPECT_NEAR(result.Lines[0].BarTabOffset, -20, 0.001);
  EXPECT_NEAR(result.Lines[1].BarTabOffset, 0, 0.001);
  EXPECT_NEAR(result.Lines[2].BarTabOffset, 0, 0.001);
  ASSERT_TRUE(result.Lines[2].BarTabs);
}

TEST(RichRunLineBreaker, MixedSizesAndRises) {
  PdfTextRunFormatting large;
  large.fontSize = Points(20);
  const std::vector<PdfTextRunPtr> runs = {Text(u"a "), Text(u"b ", large),
                                           Raised(u"2 ", PdfTextBaseline::Superscript),
                                           Raised(u"c ", PdfTextBaseline::Subscript), Text(u"d")};
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, 200));
  ASSERT_EQ(result.Lines.size(), 1u);
  const std::vector<RichSeg>& segs = result.Lines[0].Segments;
  // One segment per run: the blank at the end of a run becomes the leading space of the segment
  // that follows, so its style has to be checked one segment later.
  ASSERT_EQ(segs.size(), 5u);
  EXPECT_NEAR(segs[1].Width(), W(u"b", 20), 0.001);
  // A superscript of a 10 pt run is set at 6.5 pt.
  EXPECT_NEAR(segs[2].Width(), W(u"2", 6.5), 0.001);
  // The field keeps the run's nominal size. Only the measured width above shows the reduced size,
  // so code that reads this field must not take it for the size the glyphs are set at.
  EXPECT_DOUBLE_EQ(segs[2].Fields().FontSize, 10);
  // The space after a run is drawn in that run's style.
  EXPECT_NEAR(segs[3].Fields().LeadingSpaceFontSize, 6.5, 1e-9);
  // segs[3] is the subscript "c", but the space before it came from the superscript run "2 ", so
  // it has that run's rise of 3.5. The subscript's own -1.8 shows on the space before "d", in
  // segs[4].
  EXPECT_NEAR(segs[3].Fields().LeadingSpaceRise, 3.5, 1e-9);
  EXPECT_NEAR(segs[4].Fields().LeadingSpaceRise, -1.8, 1e-9);
  EXPECT_NEAR(segs[3].Fields().LeadingAdvance, W(u" ", 6.5), 0.001);
  // The 20 pt run sets the line height: 20 × (14 / 10).
  EXPECT_NEAR(result.Heights[0], 28, 0.001);
}

// The lines of a paragraph share what their runs' metrics cost: a line
// whose styles change, or that starts in the style the last line ended in,
// gets the offsets it gets alone, with and without a line-box rule.
TEST(RichRunLineBreaker, LinesGetTheMetricsTheyGetAlone) {
  PdfTextRunFormatting large;
  large.fontSize = Points(20);
  const std::vector<PdfTextRunPtr> runs = {Text(u"aa bb "), Text(u"cc dd ", large),
                                           Raised(u"ee ff ", PdfTextBaseline::Superscript),
                                           Raised(u"gg ", PdfTextBaseline::Subscript), Text(u"hh ii", large)};
  // The request keeps only a pointer to this, so it is declared outside the loop.
  const PdfLineSpacing lineBox = PdfLineSpacing::Multiple(1).WithFontLineBoxBaseline(1.2);
  // The cast gives the null entry the same pointer type as the other; a braced list of a bare
  // nullptr and an address has no common type for the loop to deduce.
  for (const PdfLineSpacing* spacing : {static_cast<const PdfLineSpacing*>(nullptr), &lineBox}) {
    SCOPED_TRACE(spacing ? "line-box rule" : "no rule");
    // The narrow limit forces at least four lines, so that styles change both within a line and
    // from one line to the next.
    RichRunBreakRequest request = Request(runs, W(u"aa bb"));
    request.LineSpacing = spacing;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_GE(result.Lines.size(), 4u);
    for (const RichLine& line : result.Lines) {
      // Works on a copy, so the metrics computed from this line's segments alone can be set
      // against those the wrap stored, which may rest on values carried over from earlier lines.
      RichLine alone = line;
      RefreshRichLinePlacementMetrics(alone, {PdfStandardFont::Helvetica, kSize, nullptr, spacing});
      // Exact comparison on purpose: a shared metric has to be the very number a fresh computation
      // gives, not one close to it.
      EXPECT_EQ(line.BaselineOffset, alone.BaselineOffset);
      EXPECT_EQ(line.FitHeight, alone.FitHeight);
      EXPECT_EQ(line.InkBottom, alone.InkBottom);
    }
  }
}

TEST(RichRunLineBreaker, Tabs) {
  const double a = W(u"a");
  std::vector<PdfTabStop> right = {PdfTabStop(Points(100), PdfTabAlignment::Right, PdfTabLeaderStyle::None)};
  std::vector<PdfTabStop> decimal = {
      PdfTabStop(Points(100), PdfTabAlignment::DecimalSeparator, PdfTabLeaderStyle::None)};
  std::vector<PdfTabStop> dots = {PdfTabStop(Points(100), PdfTabAlignment::Left, PdfTabLeaderStyle::Dots)};
  struct Case {
    const char* Name;
    std::u16string Text;
    std::vector<PdfTabStop>* Stops;
    double Advance;
  };
  // Advance is the width of the tab itself, from the end of "a". Default stops lie every 36
  // points, so the first takes 36 less "a". At the right stop "12" ends at 100, so its width comes
  // off as well. At the decimal stop the separator sits at 100, so only "12" comes off and ".50"
  // runs past. The last tab has no text behind it and still reaches 100.
  const std::vector<Case> cases = {
      {"default stop", u"a\tb", nullptr, 36 - a},
      {"right stop", u"a\t12", &right, 100 - a - W(u"12")},
      {"decimal stop", u"a\t12.50", &decimal, 100 - a - W(u"12")},
      {"leader tab at the paragraph end", u"a\t", &dots, 100 - a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<PdfTextRunPtr> runs = {Text(c.Text)};
    RichRunBreakRequest request = Request(runs, 300);
    request.TabStops = c.Stops;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_EQ(result.Lines.size(), 1u);
    const std::vector<RichSeg>& segs = result.Lines[0].Segments;
    // The tab makes no segment of its own here but is the leading part of the second one. That
    // also holds for the leader tab at the paragraph end, whose segment has no text; a leader tab
    // followed by text gives three, as LeaderTabsAreSegmentsOfTheirOwn shows.
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_TRUE(segs[1].Fields().LeadingIsTab);
    EXPECT_NEAR(segs[1].LeadingAdvance(), c.Advance, 0.001);
    // Identity of the run object, not equality of its text.
    EXPECT_EQ(segs[1].SourceTabRun, runs[0]);
  }
}

TEST(RichRunLineBreaker, RightTabSettlesAgainstTheSpacesAndTheTextAfterIt) {
  std::vector<PdfTabStop> right = {PdfTabStop(Points(100), PdfTabAlignment::Right, PdfTabLeaderStyle::None)};
  // What the two blanks after the tab take up depends on the mode, and the tab's advance with it.
  // The test therefore measures the whole line, whose right edge must be the same in both modes.
  for (const PdfTextWhitespaceMode mode :
       {PdfTextWhitespaceMode::Collapse, PdfTextWhitespaceMode::Preserve}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const std::vector<PdfTextRunPtr> runs = {Text(u"a\t  12")};
    RichRunBreakRequest request = Request(runs, 300);
    request.TabStops = &right;
    request.WhitespaceMode = mode;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_EQ(result.Lines.size(), 1u);
    // The field, spaces included, ends at the stop.
    EXPECT_NEAR(MeasureRichLineWidth(result.Lines[0]), 100, 0.001);
    EXPECT_EQ(result.Lines[0].Segments.back().Text(), u"12");
  }
}

TEST(RichRunLineBreaker, LeaderTabsAreSegmentsOfTheirOwn) {
  std::vector<PdfTabStop> dots = {PdfTabStop(Points(100), PdfTabAlignment::Left, PdfTabLeaderStyle::Dots)};
  const std::vector<PdfTextRunPtr> runs = {Text(u"a\tb")};
  RichRunBreakRequest request = Request(runs, 300);
  request.TabStops = &dots;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 1u);
  const std::vector<RichSeg>& segs = result.Lines[0].Segments;
  ASSERT_EQ(segs.size(), 3u);
  // The leader sits in a segment with no text, whose leading advance spans the gap from "a" to the
  // stop. The text after it then starts without leading space; if it carried the tab as well, the
  // gap would count twice in the line width checked below.
  EXPECT_TRUE(segs[1].Text().empty());
  EXPECT_EQ(segs[1].Fields().TabLeader, PdfTabLeaderStyle::Dots);
  EXPECT_NEAR(segs[1].LeadingAdvance(), 100 - W(u"a"), 0.001);
  EXPECT_FALSE(segs[2].LeadingSpace());
  EXPECT_NEAR(MeasureRichLineWidth(result.Lines[0]), 100 + W(u"b"), 0.001);
}

TEST(RichRunLineBreaker, LeaderTabInFramesReachesItsStop) {
  // Frames that depend on the height asked for: the leader's height gives a
  // narrower frame, and the tab is resolved again in it.
  std::vector<PdfTabStop> dots = {PdfTabStop(Points(80), PdfTabAlignment::Left, PdfTabLeaderStyle::Dots)};
  PdfTextRunFormatting large;
  large.fontSize = Points(20);
  const std::vector<PdfTextRunPtr> runs = {Text(u"a"), Text(u"\tb", large)};
  RichRunBreakRequest request = Request(runs, 200);
  request.TabStops = &dots;
  // A frame is width, origin and gap. Up to a height of 14 the line gets 200 points from 0; the 20
  // pt run makes it 28 high, so the frame becomes 150 points from 10. The 0.001 keeps rounding
  // from tipping a height of exactly 14 into the narrower frame.
  request.FrameResolver = [](int, double, double fit, double) {
    return fit > 14 + 0.001 ? RichLineFrame{150, 10, 0} : RichLineFrame{200, 0, 0};
  };
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 1u);
  const std::vector<RichSeg>& segs = result.Lines[0].Segments;
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[1].Fields().TabLeader, PdfTabLeaderStyle::Dots);
  // The stop at 80 is 70 from the narrower frame's origin at 10.
  EXPECT_NEAR(W(u"a") + segs[1].LeadingAdvance(), 70, 0.001);
}

TEST(RichRunLineBreaker, TheTextAfterATabRemembersTheRunOfTheTab) {
  PdfTextRunFormatting bold;
  bold.standardFont = PdfStandardFont::HelveticaBold;
  const std::vector<PdfTextRunPtr> runs = {Text(u"a\t"), Text(u"b", bold)};
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, 300));
  ASSERT_EQ(result.Lines.size(), 1u);
  ASSERT_EQ(result.Lines[0].Segments.size(), 2u);
  // The segment has the bold run's text, so its own style does not tell where the tab came from;
  // this pointer leads back to the regular run that held it.
  EXPECT_EQ(result.Lines[0].Segments[1].SourceTabRun, runs[0]);
  EXPECT_NEAR(result.Lines[0].Segments[1].LeadingAdvance(), 36 - W(u"a"), 0.001);
}

TEST(RichRunLineBreaker, RightTabTextOnTheNextLineChoosesItsStopAgain) {
  std::vector<PdfTabStop> stops = {PdfTabStop(Points(50), PdfTabAlignment::Right, PdfTabLeaderStyle::None),
                                   PdfTabStop(Points(90), PdfTabAlignment::Right, PdfTabLeaderStyle::None)};
  // The text after the tab does not fit behind "aaaaaaaaa" and moves on;
  // there the first stop of the list serves again.
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaaaaaaaaaaa\tbbbbbb")};
  RichRunBreakRequest request = Request(runs, 90);
  request.TabStops = &stops;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 2u);
  // The tab moves along with its text. From the start of line two the stop at 50 lies ahead again,
  // so the text ends there and the advance is 50 less the text's width. Had the stop at 90 been
  // kept from the first line, the advance would be 40 points more.
  const RichSeg& moved = result.Lines[1].Segments.front();
  EXPECT_EQ(moved.Text(), u"bbbbbb");
  EXPECT_NEAR(moved.LeadingAdvance(), 50 - W(u"bbbbbb"), 0.001);
}

TEST(RichRunLineBreaker, FramesSetWidthOriginAndGap) {
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa aaa aaa")};
  RichRunBreakRequest request = Request(runs, 1000);
  std::vector<int> asked;
  request.FrameResolver = [&](int line, double, double, double) {
    asked.push_back(line);
    return line == 0 ? RichLineFrame{2 * W(u"aaa") + W(u" ") + 1, 5, 3} : RichLineFrame{W(u"aaa") + 1, 0, 0};
  };
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  EXPECT_EQ(LineTexts(result), (std::vector<std::u16string>{u"aaa aaa", u"aaa", u"aaa"}));
  ASSERT_EQ(result.Heights.size(), 3u);
  // The gap above the first line counts into its height.
  EXPECT_NEAR(result.Heights[0], 14 + 3, 0.001);
  EXPECT_NEAR(result.Heights[1], 14, 0.001);

  // A minimum line height survives the frame resolutions.
  request.MinimumLineHeight = 20;
  const RichWrapResult tall = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(tall.Heights.size(), 3u);
  // The minimum of 20 replaces the smaller 14 and the gap comes on top of it, giving 23. Taking
  // the larger of 20 and 14 + 3 would lose the gap.
  EXPECT_NEAR(tall.Heights[0], 20 + 3, 0.001);
  EXPECT_NEAR(tall.Heights[1], 20, 0.001);
  EXPECT_NEAR(tall.Heights[2], 20, 0.001);
}

TEST(RichRunLineBreaker, RowsOfIntervalsAroundAnExclusion) {
  const double aaa = W(u"aaa");
  // Two intervals, from 0 and from 60, each with room for one word. The rows share this one
  // constant list through the pointer.
  const auto intervals = std::make_shared<const std::vector<RichTextInterval>>(
      std::vector<RichTextInterval>{{0, aaa + 1}, {60, aaa + 1}});
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa aaa aaa aaa")};
  RichRunBreakRequest request = Request(runs, 200);
  std::vector<int> rows;
  request.RowFrames = [&](int row, double, std::optional<double>, double) {
    rows.push_back(row);
    // Only row 0 has a gap, so a gap carried over to the next row would show in the second height.
    return RichTextRowFrame{intervals, row == 0 ? 2.0 : 0.0};
  };
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  // Two words per row, one in each interval; the third row holds one.
  ASSERT_EQ(result.Lines.size(), 3u);
  ASSERT_EQ(result.Heights.size(), 3u);
  // Covers the two full rows. Five words fill them with two each, and the last row is checked on
  // its own after the loop.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const RichLine& row = result.Lines[i];
    EXPECT_TRUE(row.IsComposedRow);
    ASSERT_TRUE(row.Fragments);
    ASSERT_EQ(row.Fragments->size(), 2u);
    // Start is an index into the row's segments: the second fragment begins with the second word.
    // The row stays one line with one list of segments, and the fragments say which part of it
    // goes where.
    EXPECT_EQ((*row.Fragments)[1].Start, 1);
    EXPECT_NEAR((*row.Fragments)[1].Origin, 60, 0.001);
    EXPECT_EQ(row.Segments.size(), 2u);
  }
  EXPECT_NEAR(result.Lines[0].RowGap, 2, 0.001);
  EXPECT_NEAR(result.Heights[0], 14 + 2, 0.001);
  EXPECT_NEAR(result.Heights[1], 14, 0.001);
  // Only the interval that received a word leaves a fragment; the second one, for which no text
  // was left, does not.
  EXPECT_EQ(result.Lines[2].Fragments->size(), 1u);
}

TEST(RichRunLineBreaker, ATallerItemInANarrowerFrameStartsTheNextLine) {
  // The row offers less width to a taller line: the line is closed as it
  // was, and the tall word starts the next row.
  const auto wide =
      std::make_shared<const std::vector<RichTextInterval>>(std::vector<RichTextInterval>{{0, 100}});
  const auto narrow =
      std::make_shared<const std::vector<RichTextInterval>>(std::vector<RichTextInterval>{{0, 30}});
  PdfTextRunFormatting large;
  large.fontSize = Points(30);
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa "), Text(u"B", large)};
  RichRunBreakRequest request = Request(runs, 100);
  // No height asked for, or one up to 14, gets 100 points; "B" at 30 pt raises the line to 42, and
  // the row then offers 30. The optional is tested before it is read, since reading an empty one
  // is undefined.
  request.RowFrames = [&](int, double, std::optional<double> fit, double) {
    return RichTextRowFrame{fit && *fit > 14 + 0.001 ? narrow : wide, 0};
  };
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  EXPECT_EQ(LineTexts(result), (std::vector<std::u16string>{u"aaa aaa", u"B"}));
  ASSERT_EQ(result.Heights.size(), 2u);
  EXPECT_NEAR(result.Heights[0], 14, 0.001);
  // 30 × (14 / 10): the height comes from the tall run alone, as no word of the first line stayed
  // with it.
  EXPECT_NEAR(result.Heights[1], 42, 0.001);
}

TEST(RichRunLineBreaker, ALineClosedBesideAPictureKeepsItsOwnRow) {
  // A picture floats below the first row: a line of 14 points passes above
  // it on the whole width, a taller line reaches it and gets narrower
  // intervals beside it, or only more space above. The line closed before
  // the tall word keeps the row it was filled in: its place, width and gap,
  // and no further interval of the taller row.
  using Intervals = std::vector<RichTextInterval>;
  struct Case {
    const char* Name;
    Intervals Tall;
    double TallGap;
  };
  // Both cases give the taller row a gap of 4. The first also narrows it into two intervals, so a
  // closed line that took over the taller row would show a wrong origin, width, gap or number of
  // fragments; in the second case only the gap can tell.
  const Case cases[] = {
      {"narrower, beside the picture", {{10, 30}, {70, 30}}, 4},
      {"the whole width, lower", {{0, 100}}, 4},
  };
  PdfTextRunFormatting large;
  large.fontSize = Points(30);
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa "), Text(u"B", large)};
  // A lambda, so that a failed assertion ends one case only.
  const auto check = [&](const Case& c) {
    const auto wide = std::make_shared<const Intervals>(Intervals{{0, 100}});
    const auto tall = std::make_shared<const Intervals>(c.Tall);
    RichRunBreakRequest request = Request(runs, 100);
    // Chooses by height alone and ignores the row number, so the same row gives a different answer
    // once the tall word is tried on it.
    request.RowFrames = [&](int, double, std::optional<double> fit, double) {
      return fit && *fit > 14 + 0.001 ? RichTextRowFrame{tall, c.TallGap} : RichTextRowFrame{wide, 0};
    };
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    EXPECT_EQ(LineTexts(result), (std::vector<std::u16string>{u"aaa aaa", u"B"}));
    ASSERT_EQ(result.Lines.size(), 2u);
    const RichLine& first = result.Lines[0];
    ASSERT_TRUE(first.Fragments);
    ASSERT_EQ(first.Fragments->size(), 1u);
    EXPECT_NEAR((*first.Fragments)[0].Origin, 0, 0.001);
    EXPECT_NEAR((*first.Fragments)[0].Width, 100, 0.001);
    EXPECT_NEAR(first.RowGap, 0, 0.001);
    EXPECT_NEAR(result.Heights[0], 14, 0.001);
    const RichLine& second = result.Lines[1];
    ASSERT_TRUE(second.Fragments);
    // The tall word starts in the first interval of the taller row: at 10 with a gap of 4 in the
    // first case, at 0 with the same gap in the second. The height is 42 + 4 = 46 in both.
    EXPECT_NEAR((*second.Fragments)[0].Origin, c.Tall.front().X, 0.001);
    EXPECT_NEAR(second.RowGap, c.TallGap, 0.001);
    EXPECT_NEAR(result.Heights[1], 42 + c.TallGap, 0.001);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    check(c);
  }
}

TEST(RichRunLineBreaker, RandomParagraphsKeepTheirTextAndFitTheirLines) {
  // A fixed pseudo-random sequence of short paragraphs over a small
  // alphabet, split into runs at random, in every whitespace mode.
  std::uint32_t seed = 12345;
  // A linear congruential generator; the unsigned arithmetic wraps by definition, so the sequence
  // is the same on every platform. The low 8 bits are dropped because they repeat with short
  // periods. It returns 0 to bound - 1, so bound must not be 0.
  const auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  // Repeated letters come up more often. The space and the hyphen give places to break, and the
  // last two letters lie outside Latin-1.
  const std::u16string alphabet = u"aaabbW- .\u015F\u0131";
  std::vector<PdfTabStop> stops = {
      PdfTabStop(Points(30), PdfTabAlignment::Right, PdfTabLeaderStyle::Dots),
      PdfTabStop(Points(60), PdfTabAlignment::DecimalSeparator, PdfTabLeaderStyle::None),
      PdfTabStop(Points(90), PdfTabAlignment::Center, PdfTabLeaderStyle::None)};
  for (int round = 0; round < 400; ++round) {
    std::u16string text;
    const std::uint32_t length = 1 + next(60);
    const bool withControls = round % 2 == 1;
    for (std::uint32_t i = 0; i < length; ++i) {
      // In odd rounds the bound is two larger than the alphabet, and the two extra values stand
      // for a tab and a line feed: with 11 characters, 11 gives the tab and 12 the line feed.
      const std::uint32_t pick = next(static_cast<std::uint32_t>(alphabet.size()) + (withControls ? 2 : 0));
      text += pick < alphabet.size() ? alphabet[pick] : (pick == alphabet.size() ? u'\t' : u'\n');
    }
    std::vector<PdfTextRunPtr> runs;
    // Pieces of 1 to 8 characters are cut without regard to words, so words often span several
    // runs. substr stops at the end of the text, and start then passes the size and ends the loop.
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t piece = 1 + next(8);
      runs.push_back(Text(text.substr(start, piece)));
      start += piece;
    }
    // From 12 to 131 points. The lower end is above the font size of 10, so even the narrowest
    // line has room for a wide letter.
    const double width = 12 + next(120);
    RichRunBreakRequest request = Request(runs, width);
    // The periods 3, 4 and 5 of the settings, with the 2 of the control characters, combine to a
    // cycle of 60 rounds, so the 400 rounds go through each combination several times. Tab stops
    // are set only in rounds where round % 4 is 1, which are odd and so may contain tabs.
    request.WhitespaceMode = static_cast<PdfTextWhitespaceMode>(round % 3);
    if (round % 4 == 1) request.TabStops = &stops;
    const bool justified = round % 5 >= 3;
    if (justified) request.Justification = PdfJustificationMode::InterWord;
    SCOPED_TRACE(::testing::Message() << "round " << round << " width " << width);
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_EQ(result.Heights.size(), result.Lines.size());
    std::u16string kept;
    for (const RichLine& line : result.Lines) {
      for (const RichSeg& seg : line.Segments) kept += seg.Text();
      // A justified line may be wider by what its word spaces can give.
      const double squeeze = justified ? MeasureWordCompressionCapacity(line.Segments) : 0;
      // In rounds with tabs and line feeds only the kept text is checked, not the width of the
      // lines.
      if (!withControls) {
        EXPECT_LE(MeasureRichLineWidth(line) - squeeze, width + 0.001);
      }
    }
    // Segment texts hold no separators, so blanks, tabs and line feeds are taken out here before
    // comparing. What remains has to match in order, which catches letters lost, doubled or
    // swapped at a break or a run boundary.
    std::u16string expected;
    for (const char16_t c : text)
      if (c != u' ' && c != u'\t' && c != u'\n') expected += c;
    EXPECT_EQ(kept, expected);
  }
}

TEST(RichRunLineBreaker, LineLimit) {
  std::u16string text;
  // 99,999 line feeds and a last "a" make exactly 100,000 lines, the largest paragraph that is
  // accepted.
  for (int i = 0; i < 99'999; ++i) text += u"a\n";
  text += u"a";
  const std::vector<PdfTextRunPtr> runs = {Text(text)};
  EXPECT_EQ(WrapRichRunsCoreWithFirstLineOrigin(Request(runs, 100)).Lines.size(), 100'000u);

  // A closing line feed adds no line to a finished result, as the table of plain breaks shows, yet
  // here it crosses the limit: the check counts the line opened after the feed.
  const std::vector<PdfTextRunPtr> more = {Text(text + u"\n")};
  // Caught by hand because the message is compared too. FAIL reports the case in which nothing is
  // thrown.
  try {
    WrapRichRunsCoreWithFirstLineOrigin(Request(more, 100));
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "PDF paragraph layout exceeds the 100,000-line limit.");
  }
}

// A run of hundreds of thousands of characters in narrow lines has its words
// measured before its lines are made; the walk takes those widths, so the
// lines are those of the same words broken in shorter runs.
TEST(RichRunLineBreaker, ARunMeasuredAheadBreaksAsItsWordsDo) {
  const std::u16string_view words[] = {u"a", u"bb", u"ccc", u"dddd", u"eeeee", u"ffffffffffffffffff"};
  std::u16string text;
  // Each word is followed by a space, so the text ends in one and has a place to cut after any
  // word.
  for (std::size_t i = 0; text.size() < 300'000; ++i)
    text += std::u16string(words[i % std::size(words)]) + u" ";
  const std::vector<PdfTextRunPtr> whole = {Text(text)};
  std::vector<PdfTextRunPtr> pieces;
  for (std::size_t start = 0; start < text.size();) {
    // Cuts after the first space that lies at least 50,000 characters on. The space stays with the
    // word before it and no word is split, so the two versions differ only in how long their runs
    // are. When no such space is left, the last piece takes the rest.
    const std::size_t space = text.find(u' ', start + 50'000);
    const std::size_t end = space == std::u16string::npos ? text.size() : space + 1;
    pieces.push_back(Text(text.substr(start, end - start)));
    start = end;
  }
  const RichWrapResult ahead = WrapRichRunsCoreWithFirstLineOrigin(Request(whole, 40));
  const RichWrapResult walked = WrapRichRunsCoreWithFirstLineOrigin(Request(pieces, 40));
  ASSERT_GT(ahead.Lines.size(), 30'000u);
  EXPECT_EQ(LineTexts(ahead), LineTexts(walked));
  // Exact comparison of doubles: measuring ahead must give the same numbers as measuring during
  // the walk, not merely the same breaks.
  EXPECT_EQ(LineWidths(ahead), LineWidths(walked));
}

TEST(RichRunLineBreaker, LayoutControlLimit) {
  // Two default tabs fit in 100 points, so 100,000 of them make 50,000 lines. That is well below
  // the line limit, so the error for one tab more can come only from the limit on layout controls.
  const std::vector<PdfTextRunPtr> runs = {Text(std::u16string(100'000, u'\t'))};
  EXPECT_EQ(WrapRichRunsCoreWithFirstLineOrigin(Request(runs, 100)).Lines.size(), 50'000u);
  const std::vector<PdfTextRunPtr> more = {Text(std::u16string(100'001, u'\t'))};
  try {
    WrapRichRunsCoreWithFirstLineOrigin(Request(more, 100));
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "PDF text exceeds the 100,000-layout-control limit.");
  }
}

TEST(RichRunLineBreaker, DefaultTabsPastTheLineEndMoveOn) {
  // Default stops every 36 pt: the third tab would end at 108 > 100.
  const std::vector<PdfTextRunPtr> runs = {Text(u"\t\t\t\t\t\t")};
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(runs, 100));
  // Each line counts its stops from its own start: tabs reach 36 and 72, and the third opens the
  // next line, where it reaches 36 again. Six tabs thus make three lines of two.
  EXPECT_EQ(LineTexts(result), (std::vector<std::u16string>{u"\t\t", u"\t\t", u"\t\t"}));
}

TEST(RichRunLineBreaker, CancellationIsObserved) {
  core::CancellationSource source;
  // Cancelled before the wrap starts, and the paragraph has a single letter: the token has to be
  // looked at even when there is almost nothing to lay out.
  source.Cancel();
  const std::vector<PdfTextRunPtr> runs = {Text(u"a")};
  RichRunBreakRequest request = Request(runs, 100);
  request.Cancellation = source.Token();
  EXPECT_THROW(WrapRichRunsCoreWithFirstLineOrigin(request), core::OperationCanceledError);
}

TEST(RichRunLineBreaker, JustifiedLinesMayFitByCompression) {
  const double aaa = W(u"aaa");
  const double space = W(u" ");
  const std::vector<PdfTextRunPtr> runs = {Text(u"aaa aaa aaa")};
  // Too wide by a tenth of a space: a quarter of each space may go.
  RichRunWrapInput input;
  input.Runs = runs;
  // The three words lack a tenth of a space. The two spaces between them may give up a quarter
  // each, half a space together, so the justified line fits; without justification the third word
  // moves on.
  input.MaxWidth = 3 * aaa + 2 * space - 0.1 * space;
  input.FontSize = kSize;
  input.LineHeight = 14;
  const RichWrapResult plain = WrapRichRunsCore(input);
  EXPECT_EQ(plain.Lines.size(), 2u);
  const RichWrapResult justified = WrapRichRunsWithSpacing(input, nullptr, PdfJustificationMode::InterWord);
  ASSERT_EQ(justified.Lines.size(), 1u);
  // The plan hangs on the first segment of the line and speaks for the whole of it: its compressed
  // width is the line's limit, not the width of one word.
  ASSERT_TRUE(justified.Lines[0].Segments.front().WordCompressionPlan);
  EXPECT_NEAR(justified.Lines[0].Segments.front().WordCompressionPlan->CompressedWidth(), input.MaxWidth,
              0.001);
  // The legacy rules only widen word spaces.
  RichRunBreakRequest legacy;
  // Assigning through the base reference copies only the fields the request shares with the input;
  // the request's own fields keep their defaults and are set after it.
  static_cast<RichRunWrapInput&>(legacy) = input;
  legacy.Justification = PdfJustificationMode::InterWord;
  legacy.CompressWordSpaces = false;
  EXPECT_EQ(WrapRichRunsCoreWithFirstLineOrigin(legacy).Lines.size(), 2u);
}

TEST(RichRunLineBreaker, JustifiedLinesPreferStretchingWhenTheLineIsNearlyFull) {
  // Ten words fill the line to half a space; "i" would fit only by
  // squeezing. Inter-word justification rather breaks and stretches; the
  // distributing mode squeezes it in.
  std::u16string text;
  for (int i = 0; i < 10; ++i) text += u"a ";
  text += u"i";
  const std::vector<PdfTextRunPtr> runs = {Text(text)};
  RichRunWrapInput input;
  input.Runs = runs;
  // Ten words and nine spaces leave half a space free. Adding "i" takes a tenth space, so the line
  // would be too wide by half a space and the width of "i", which the ten spaces have to give up
  // between them.
  input.MaxWidth = 10 * W(u"a") + 9.5 * W(u" ");
  input.FontSize = kSize;
  input.LineHeight = 14;
  EXPECT_EQ(WrapRichRunsWithSpacing(input, nullptr, PdfJustificationMode::InterWord).Lines.size(), 2u);
  EXPECT_EQ(WrapRichRunsWithSpacing(input, nullptr, PdfJustificationMode::Distribute).Lines.size(), 1u);
}

TEST(RichRunLineBreaker, EmptyParagraphs) {
  const std::vector<PdfTextRunPtr> none;
  EXPECT_TRUE(WrapRichRunsCoreWithFirstLineOrigin(Request(none, 100)).Lines.empty());
  // With bar stops the empty paragraph keeps one line to draw them on.
  std::vector<PdfTabStop> stops = {PdfTabStop(Points(50), PdfTabAlignment::Bar, PdfTabLeaderStyle::None)};
  // Still without runs, so the stops set next are the only difference from the call above.
  RichRunBreakRequest request = Request(none, 100);
  request.TabStops = &stops;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 1u);
  EXPECT_TRUE(result.Lines[0].BarTabs);
  // With no run to give a height, the line takes the request's line height.
  EXPECT_NEAR(result.Heights[0], 14, 0.001);
}

TEST(RichRunLineBreaker, ANoteCitedByARunWithoutTextStaysOnTheLineItCameTo) {
  // A note whose label is empty is cited by a run of no text; its page is
  // the page of that run's line.
  PdfDocument document;
  const auto note = document.DefineFootnote([](PdfContentBuilder& content) {
    content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"not")); });
  });
  const auto cite = [&](std::u16string text) { return Text(std::move(text))->WithFootnoteReference(note); };
  // Citing runs without text still have to leave a segment behind. A lone one even makes a line,
  // where a plain run of empty text makes none. In the last case the note is already cited by "1"
  // on the same line, so the empty citation adds no second star.
  const struct {
    const char* name;
    std::vector<PdfTextRunPtr> runs;
    std::vector<std::u16string> lines;  // "*": a segment citing the note
  } cases[] = {
      // The line's last segment keeps its separator mark.
      {"between words that wrap", {Text(u"one"), cite(u""), Text(u" two")}, {u"*one", u"two"}},
      {"of blanks only", {Text(u"one"), cite(u" "), Text(u"two")}, {u"*one", u"two"}},
      {"before a line break", {Text(u"one"), cite(u""), Text(u"\ntwo")}, {u"one*|", u"two"}},
      {"alone in its paragraph", {cite(u"")}, {u"*"}},
      {"after the note is cited by text", {cite(u"1"), cite(u"")}, {u"1*"}},
  };
  for (const auto& c : cases) {
    // Room for "one" but not for "two" beside it, so a citation between them has to be settled on
    // one of the two lines.
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(Request(c.runs, W(u"one tw")));
    std::vector<std::u16string> lines;
    for (const RichLine& line : result.Lines) {
      std::u16string text;
      for (const RichSeg& seg : line.Segments) {
        text += seg.Text();
        // Extras may be null for a segment without any, so it is tested first. The star follows
        // the segment's own text: "*one" means an empty citing segment ahead of the word, "one*|"
        // one between the word and its line break.
        if (seg.Fields().Extras && seg.Fields().Extras->FootnoteReference) text += u"*";
        if (seg.Fields().EndsWithHardBreak) text += u"|";
      }
      lines.push_back(text);
    }
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

}  // namespace
}  // namespace marlune::pdf
