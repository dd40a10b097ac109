/*
 * Checks that the text of a cell paragraph is made to fill its frame, by letter spacing or by
 * horizontal scaling. Each test measures the natural width of a line, asks for a frame 10 pt wider
 * or narrower, and measures the returned runs the same way. The results aim 0.05 pt short of the
 * frame. Fitting may split a run, so the tests look at the number of runs before indexing into
 * them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/PdfTestSupport.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/tables/cells/TableCellFitText.h"

using namespace marlune;
using namespace marlune::pdf;

namespace {

// The 10 pt size is the one used for measuring and fitting below; the three must stay equal for
// the widths to be comparable.
PdfTextRunPtr TextRun(std::u16string text, const std::optional<std::u16string>& family = std::nullopt) {
  PdfTextRun::Formatting formatting;
  formatting.fontSize = pdftest::Pt(10);
  formatting.fontFamily = family;
  return PdfTextRun::Normal(std::move(text), formatting);
}

double LineWidth(const std::vector<PdfTextRunPtr>& runs, PdfCreateOptions* options) {
  RichRunBreakRequest wrap;
  wrap.Runs = runs;
  // Practically unlimited, so no line is wrapped for lack of room, while a quarter of the largest
  // double still leaves space for sums without overflowing. Just the first line is measured, so
  // runs with a forced break do not belong here.
  wrap.MaxWidth = std::numeric_limits<double>::max() / 4;
  wrap.FontSize = 10;
  wrap.LineHeight = 12;
  wrap.Options = options;
  wrap.MeasureMode = RichRunMeasureMode::Intrinsic;
  const auto lines = WrapRichRunsCoreWithFirstLineOrigin(wrap).Lines;
  return lines.empty() ? 0 : MeasureRichLineWidth(lines.front());
}

TableCellFitTextRequest Request(double width, PdfCreateOptions* options) {
  TableCellFitTextRequest request;
  request.FirstLineWidth = width;
  request.LineWidth = width;
  request.FontSize = 10;
  request.Options = options;
  return request;
}

}  // namespace

TEST(TableCellFitText, SpreadsANarrowLineByLetterSpacingUpToTheFrame) {
  PdfCreateOptions options;
  const std::vector<PdfTextRunPtr> runs{TextRun(u"Teslim tarihi")};
  const double natural = LineWidth(runs, &options);
  const auto fitted = FitTableCellParagraphText(runs, Request(natural + 10, &options));
  // The line ends 0.05 pt before the frame. Twelve characters carry the spacing, so each gets
  // about 9.95 / 12 = 0.83 pt.
  EXPECT_NEAR(LineWidth(fitted, &options), natural + 9.95, 0.01);
  // The last letter gets no spacing after it.
  ASSERT_EQ(fitted.size(), 2u);
  EXPECT_EQ(fitted[0]->Text(), u"Teslim tarih");
  EXPECT_GT(fitted[0]->CharacterSpacing().Emu(), 0);
  EXPECT_EQ(fitted[1]->Text(), u"i");
  EXPECT_EQ(fitted[1]->CharacterSpacing().Emu(), 0);
  // A wider line is scaled down instead.
  const auto narrowed = FitTableCellParagraphText(runs, Request(natural - 10, &options));
  EXPECT_LT(narrowed[0]->HorizontalTextScaling(), 100);
  EXPECT_NEAR(LineWidth(narrowed, &options), natural - 10.05, 0.01);
}

TEST(TableCellFitText, ScalesScriptsThatJoinAndLeavesTabLinesAlone) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  // The test depends on a font of the machine it runs on, so it is skipped instead of failing
  // where that font is absent.
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(dejavu);
  const std::vector<PdfTextRunPtr> hebrew{
      TextRun(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", u"DejaVu Sans")};
  const double natural = LineWidth(hebrew, &options);
  ASSERT_GT(natural, 0);
  const auto fitted = FitTableCellParagraphText(hebrew, Request(natural + 10, &options));
  // The line remains one run without letter spacing; the extra width comes from scaling above 100
  // percent.
  ASSERT_EQ(fitted.size(), 1u);
  EXPECT_GT(fitted[0]->HorizontalTextScaling(), 100);
  EXPECT_EQ(fitted[0]->CharacterSpacing().Emu(), 0);
  EXPECT_NEAR(LineWidth(fitted, &options), natural + 9.95, 0.01);

  // A tab keeps its line as it is; the line after the break is fitted.
  const std::vector<PdfTextRunPtr> tabbed{TextRun(u"A\tB\nKod")};
  const auto lines = FitTableCellParagraphText(tabbed, Request(200, &options));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0]->Text(), u"A\tB");
  EXPECT_EQ(lines[0]->CharacterSpacing().Emu(), 0);
  EXPECT_EQ(lines[1]->Text(), u"\n");
  EXPECT_GT(lines[2]->CharacterSpacing().Emu(), 0);
}
