/*
 * Builds text runs, hands them to the page-text functions and compares the resulting PDF operators
 * as plain strings. Most content tests go through Write, which paints at x 72 with the first
 * baseline at 700 under the font resource F1, while the others call the line builder, the vertical
 * bounds or the decoration painter directly. Resources maps Helvetica alone, so a run in another
 * standard face has nothing to be painted with. Refusals are checked as well: too many lines, too
 * long a wave and a face without a resource.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/glyphs/TextDecorations.h"
#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/layout/pagetext/PageTextWriting.h"

namespace marlune::pdf {
namespace {

using namespace PdfWriter;

// Standard metrics only, so widths are the fonts' own.
PdfCreateOptionsPtr Plain() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  return options;
}

PageTextFontResources Resources() {
  PageTextFontResources resources;
  resources.Standard = {{PdfStandardFont::Helvetica, "F1"}};
  return resources;
}

// The placement names F1 and Resources maps Helvetica to F1, so a test can search for /F1
// whichever of the two the painter reads.
std::string Write(const std::vector<PdfTextRunPtr>& runs, PdfCreateOptions& options, double size = 10) {
  PageTextPlacement placement;
  placement.FontResource = "F1";
  placement.Size = size;
  placement.X = 72;
  placement.FirstBaseline = 700;
  std::string content;
  AppendPageTextRuns(content, runs, placement, Resources(), options);
  return content;
}

// The text argument is stored last, so it replaces any text already in the parameters; they come
// by value, so the caller's struct stays as it was.
PdfTextRunPtr TextRun(std::u16string text, PdfTextRunParameters parameters = {}) {
  parameters.text = std::move(text);
  return PdfTextRun::Create(parameters);
}

TEST(PageTextRuns, LinesSplitAtEachBreakAndKeepTrailingEmptyLines) {
  struct Case {
    std::u16string Text;
    std::size_t Lines;
  };
  for (const Case& c :
       {Case{u"A\r\nB", 2}, Case{u"A\nB", 2}, Case{u"A\r\r", 3}, Case{u"A\n", 2}, Case{u"", 1}}) {
    // A CR LF pair counts as one break but two CRs as two, so "A\r\r" gives A and two empty lines.
    // Empty text is still one line.
    const auto lines = BuildPageTextLineRuns({TextRun(c.Text)});
    EXPECT_EQ(lines.size(), c.Lines) << std::string(c.Text.begin(), c.Text.end());
  }
  // An empty second line still takes a leading.
  const auto lines = BuildPageTextLineRuns({TextRun(u"A\n")});
  // The leading at size 10 is 12, so the second baseline is 700 - 12 = 688.
  const auto baselines = BuildPageTextLineBaselines(lines, 10, 700);
  EXPECT_DOUBLE_EQ(baselines[1], 688);
}

TEST(PageTextRuns, MoreThanTheLineLimitIsRefused) {
  // 99,999 breaks make the last line allowed; one more makes line 100,001.
  std::u16string text(99'999, u'\n');
  EXPECT_NO_THROW(BuildPageTextLineRuns({TextRun(text)}));
  text.push_back(u'\n');
  try {
    BuildPageTextLineRuns({TextRun(text)});
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "PDF page text layout exceeds the 100,000-line limit.");
  }
}

TEST(PageTextRuns, ASuperscriptPaintsSmallerWithoutRaisingTheLeading) {
  auto options = Plain();
  PdfTextRunParameters superscript;
  superscript.baseline = PdfTextBaseline::Superscript;
  const auto runs = std::vector<PdfTextRunPtr>{TextRun(u"x", superscript)};
  const auto lines = BuildPageTextLineRuns(runs);
  // The leading follows the full size: 1.2 x 10 = 12, not 1.2 times the reduced 6.5.
  EXPECT_DOUBLE_EQ(GetPageTextLineLeading(lines[0], 10), 12);
  const std::string content = Write(runs, *options);
  EXPECT_NE(content.find("/F1 6.5 Tf"), std::string::npos) << content;
  EXPECT_NE(content.find("3.5 Ts"), std::string::npos) << content;
  // The rise is put back before the text object ends.
  EXPECT_NE(content.find("0 Ts\nET\n"), std::string::npos) << content;
}

TEST(PageTextRuns, OnlyEmptyTextHasNoExtentAndWritesAnEmptyTextObject) {
  auto options = Plain();
  EXPECT_FALSE(TryGetPageTextVerticalBounds({TextRun(u"")}, PdfStandardFont::Helvetica, 700, *options, 10));
  const std::string content = Write({TextRun(u"")}, *options);
  EXPECT_TRUE(content.starts_with("BT\n/F1 10 Tf\n")) << content;
  // The leading is written even though no line follows that would use it.
  EXPECT_TRUE(content.ends_with(" rg\n12 TL\nET\n")) << content;
  EXPECT_EQ(content.find("Tj"), std::string::npos);
}

TEST(PageTextRuns, ScaledAndSpacedTextRestoresTheTextState) {
  auto options = Plain();
  const auto run =
      TextRun(u"ab")->WithHorizontalTextScaling(200)->WithCharacterSpacing(core::OfficeLength::FromPoints(1));
  const std::string content = Write({run}, *options);
  // PDF scales character spacing by Tz too, so 1 pt at 200 percent is written as 0.5 to come out
  // as 1 pt.
  const auto scaled = content.find("200 Tz\n0.5 Tc\n");
  ASSERT_NE(scaled, std::string::npos) << content;
  // Searching from the first pair makes sure the reset comes after it. Tz and Tc outlive ET, so
  // without the reset later text would be stretched as well.
  EXPECT_NE(content.find("100 Tz\n0 Tc\n", scaled), std::string::npos) << content;
}

TEST(PageTextRuns, DecorationsAreDrawnUnderTheText) {
  auto options = Plain();
  PdfTextRunParameters dotted;
  dotted.underlineStyle = PdfUnderlineStyle::Dotted;
  const std::string content = Write({TextRun(u"ab", dotted)}, *options);
  // The line is 0.55 thick with round caps, and each gap is three times the dash: 3 x 0.55 = 1.65.
  EXPECT_NE(content.find("0.55 w\n1 J\n[0.55 1.65] 0 d\n"), std::string::npos) << content;
  // Later operators paint over earlier ones, so the stroke must precede the text object. A missing
  // stroke fails too, because npos is the largest value.
  EXPECT_LT(content.find(" S\n"), content.find("BT\n"));

  PdfTextRunParameters words;
  words.underlineStyle = PdfUnderlineStyle::Words;
  const std::string underlined = Write({TextRun(u"ab cd", words)}, *options);
  // Words underlines each word apart, so "ab cd" needs two strokes and the space between stays
  // bare.
  std::size_t strokes = 0;
  for (auto at = underlined.find(" l S\n"); at != std::string::npos; at = underlined.find(" l S\n", at + 1))
    ++strokes;
  EXPECT_EQ(strokes, 2u) << underlined;
}

TEST(PageTextRuns, AWaveBeyondItsSegmentLimitIsRefused) {
  TextDecoration wave;
  wave.Style = 5;
  wave.X1 = 0;
  wave.X2 = 2.8 * 65'537;
  std::string content;
  try {
    AppendPageTextDecorationLine(content, wave, 0.45);
    FAIL() << "no error";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Wavy text decoration exceeds its bounded segment limit.");
  }
  // A refused wave must leave the content untouched, with no half-written path in it.
  EXPECT_TRUE(content.empty());
}

TEST(PageTextRuns, AMissingStandardFaceResourceIsRefused) {
  auto options = Plain();
  PdfTextRunParameters times;
  // Times is not in Resources; the writer must throw rather than fall back to F1.
  times.standardFont = PdfStandardFont::TimesRoman;
  EXPECT_THROW(Write({TextRun(u"a", times)}, *options), core::InvalidOperationError);
}

}  // namespace
}  // namespace marlune::pdf
