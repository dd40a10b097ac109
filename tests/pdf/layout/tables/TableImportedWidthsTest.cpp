/*
 * Checks how widths recorded in an imported table become column and frame widths: percentage
 * fractions are turned into a frame width or distributed over columns, span minimums are grown,
 * and cell text is measured with indents, break points and run fonts. The arithmetic tests compare
 * against worked numbers. The text tests compute their expected widths with
 * EstimateSimpleTextWidthForOptions under the same options, so they compare two measuring paths
 * and hold no font metrics of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/autofit/AutoFitRunFontMeasure.h"
#include "pdf/layout/tables/autofit/ImportedColumnDistribution.h"
#include "pdf/layout/tables/autofit/ImportedColumnWidths.h"
#include "pdf/layout/tables/autofit/ImportedTextWidths.h"
#include "pdf/layout/text/RichTextMeasure.h"

using namespace tabletest;

namespace table_imported_widths_test {

namespace {

// Another test of a unity batch may bring a Pt of its own.
using pdftest::Pt;

// Only the family is set, so such a run differs from one made by Text in nothing but its font
// family.
PdfTextRunPtr FamilyRun(std::u16string text, std::u16string family) {
  PdfTextRun::Formatting formatting;
  formatting.fontFamily = std::move(family);
  return PdfTextRun::Normal(std::move(text), formatting);
}

// The font size is fixed at 10 here, so every expected width estimated directly in the tests must
// also use 10.
double MeasuredWidth(const TableCellLayout& cell, PdfCreateOptions* options) {
  ImportedTextWidthRequest request;
  request.Options = options;
  request.FontSize = 10;
  return MeasureImportedTableTextWidth(cell, request, nullptr);
}

}  // namespace

TEST(TableImportedWidths, SizesAPercentageTableToItsContent) {
  PdfTableStyle style;
  style.SizeToContent = true;
  style.ColumnWidthFractions = {0.5, 0.5};
  AutoFitTableMeasurements measured;
  measured.PreferredWidths = {40, 120};
  measured.MinimumWidths = {0, 0};
  // The second column wants 120 for its half, which asks for 120 / 0.5 = 240; the first asks for
  // only 40 / 0.5 = 80. The larger demand wins, and the 3 passed in comes on top: 243.
  EXPECT_DOUBLE_EQ(*TryResolveImportedPercentageFrameWidth(style, &measured, 500, 3, 2), 243);
  // Rounded up to twentieths of a point.
  measured.PreferredWidths = {40, 120.013};
  // 120.013 / 0.5 + 3 = 243.026, which is 4860.52 twentieths; rounding up to 4861 gives 243.05.
  EXPECT_DOUBLE_EQ(*TryResolveImportedPercentageFrameWidth(style, &measured, 500, 3, 2), 243.05);
  // A zero fraction would divide by zero when the frame width is derived from a column, so it is
  // rejected with an exception.
  style.ColumnWidthFractions = {0.5, 0};
  try {
    TryResolveImportedPercentageFrameWidth(style, &measured, 500, 3, 2);
    FAIL();
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Imported percentage column widths must be positive finite values.");
  }
  style.SizeToContent = false;
  // The fractions still hold the zero that threw above, so this also shows that SizeToContent is
  // looked at before the fractions are validated.
  EXPECT_FALSE(TryResolveImportedPercentageFrameWidth(style, &measured, 500, 3, 2).has_value());
}

TEST(TableImportedWidths, ScalesOvercommittedPercentagesAndPinsMinimums) {
  PdfTableStyle style;
  style.ColumnWidthFractions = {0.6, 0.6};
  TableColumnWork work(2);
  work.Min[0] = 70;
  // The shares add up to 1.2 of the 100 available, so each is scaled down to 50. The first column
  // cannot go below its minimum of 70 and is pinned there, which leaves 30 for the second.
  ASSERT_TRUE(TryDistributeImportedPercentageColumns(style, work, {}, 100));
  EXPECT_DOUBLE_EQ(work.Widths[0], 70);
  EXPECT_DOUBLE_EQ(work.Widths[1], 30);
  // Percentages that fit leave the widths to the next strategies.
  style.ColumnWidthFractions = {0.3, 0.6};
  // 0.3 + 0.6 stays below 1, so the call declines. A fresh work object is needed because the first
  // one already holds distributed widths, and a declined call must leave Widths at zero.
  TableColumnWork fitting(2);
  EXPECT_FALSE(TryDistributeImportedPercentageColumns(style, fitting, {}, 100));
  EXPECT_EQ(fitting.Widths, (std::vector<double>{0, 0}));
}

TEST(TableImportedWidths, GrowsSpanMinimumsInTwentiethsWithinThePreferences) {
  std::vector<double> minimums{10, 10};
  std::vector<double> preferred{20, 40};
  // The span starts at column 0, covers 2 columns and needs 30, while the minimums give only 20.
  // The missing 10 fits in the room of 10 + 30 below the preferences, so neither column may pass
  // its preferred width. How the 10 is shared out is left open here.
  ApplyImportedAutomaticSpanMinimum(minimums, preferred, {0, 2, 30});
  EXPECT_DOUBLE_EQ(minimums[0] + minimums[1], 30);
  EXPECT_LE(minimums[0], 20);
  EXPECT_LE(minimums[1], 40);
  // A twentieth of a point is the grid: a minimum times 20 must already be a whole number.
  for (const double minimum : minimums) EXPECT_DOUBLE_EQ(std::round(minimum * 20), minimum * 20);
  // A need within the minimums changes nothing.
  std::vector<double> unchanged{10, 10};
  ApplyImportedAutomaticSpanMinimum(unchanged, preferred, {0, 2, 15});
  EXPECT_EQ(unchanged, (std::vector<double>{10, 10}));
  // Beyond the preferences the minimums grow by minimum plus preferred.
  ApplyImportedAutomaticSpanMinimum(unchanged, preferred, {0, 2, 160});
  // The weights are 10 + 20 = 30 and 10 + 40 = 50, together 80, so the first column gets 30 / 80
  // of 160, which is 60. This relies on the two earlier calls having left the preferences at 20
  // and 40.
  EXPECT_DOUBLE_EQ(unchanged[0], 30 * 160.0 / 80);
  // The preferred width is raised from 20 along with the minimum, so that a minimum does not end
  // up above its preference.
  EXPECT_DOUBLE_EQ(preferred[0], unchanged[0]);
}

TEST(TableImportedWidths, MeasuresWordsWithTheirParagraphIndents) {
  PdfCreateOptions options;
  PdfTableCellParagraph::Fields indented;
  indented.LeftIndent = Pt(10);
  indented.RightIndent = Pt(5);
  const PdfRunList words{Text(u"Malzeme listesi")};
  const double plain =
      MeasuredWidth(TableCellLayout::FromCell(*ParagraphCell({Paragraph(words)}), 0, 1, 1), &options);
  const double withIndents = MeasuredWidth(
      TableCellLayout::FromCell(*ParagraphCell({Paragraph(words, indented)}), 0, 1, 1), &options);
  // The left indent of 10 and the right indent of 5 are added once to the widest word.
  EXPECT_NEAR(withIndents, plain + 15, 1e-9);
  // The text may break at its space, so the longer word alone decides the width and not the whole
  // line.
  EXPECT_NEAR(plain,
              EstimateSimpleTextWidthForOptions(u"Malzeme", PdfStandardFont::Helvetica, nullptr, 10, &options,
                                                nullptr),
              1e-9);
  // A path does not break right after its slashes.
  const double path = MeasuredWidth(TableCellLayout::FromCell(*Cell(u"ab/cd"), 0, 1, 1), &options);
  EXPECT_NEAR(
      path,
      EstimateSimpleTextWidthForOptions(u"ab/cd", PdfStandardFont::Helvetica, nullptr, 10, &options, nullptr),
      1e-9);
}

// The narrowest a word can become is its widest piece between the places
// the breaker may cut it; a hyphenated piece carries its hyphen.
TEST(TableImportedWidths, WordsBreakAtTheCallersPoints) {
  const auto width = [](std::u16string_view text, PdfCreateOptions& options) {
    return EstimateSimpleTextWidthForOptions(text, PdfStandardFont::Helvetica, nullptr, 10, &options,
                                             nullptr);
  };
  // The callback returns the same positions for whatever word it is asked about. It captures them
  // by copy because it outlives the argument.
  const auto points = [](std::vector<std::size_t> positions) {
    return [positions](std::u16string_view) { return positions; };
  };
  const auto cell = TableCellLayout::FromCell(*Cell(u"Malzemeler"), 0, 1, 1);
  PdfCreateOptions plain;
  // Without callbacks there is no place to cut, so the whole word counts.
  EXPECT_NEAR(MeasuredWidth(cell, &plain), width(u"Malzemeler", plain), 1e-9);
  PdfCreateOptions soft;
  soft.TextLineBreakCallback = points({3});
  // A break after 3 characters gives Mal and zemeler, and the second piece is the wider.
  EXPECT_NEAR(MeasuredWidth(cell, &soft), width(u"zemeler", soft), 1e-9);
  soft.TextLineBreakCallback = points({7});
  // Moving the break to 7 gives Malzeme and ler, so now the first piece decides.
  EXPECT_NEAR(MeasuredWidth(cell, &soft), width(u"Malzeme", soft), 1e-9);
  PdfCreateOptions hyphenating;
  hyphenating.TextHyphenationCallback = points({7});
  // The cut is at 7 as before, but it comes from hyphenation, so the first piece is measured with
  // its hyphen.
  EXPECT_NEAR(MeasuredWidth(cell, &hyphenating), width(u"Malzeme-", hyphenating), 1e-9);
  hyphenating.TextLineBreakCallback = points({3});
  // Both kinds of cut combine into Mal, zeme- and ler. The line break at 3 adds no hyphen; only
  // the hyphenation at 7 does.
  EXPECT_NEAR(MeasuredWidth(cell, &hyphenating), width(u"zeme-", hyphenating), 1e-9);
}

TEST(TableImportedWidths, MeasuresTokensInTheFontsOfTheirRuns) {
  const auto dejavu = marlune::core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  // The family is registered before the memo and the measures are made, so that runs naming it can
  // be resolved.
  options.RegisterNamedFontFamily(dejavu);
  AutoFitWidthMemo memo(&options);
  const PdfRunList runs{Text(u"ab"), FamilyRun(u"cd", u"DejaVu Sans")};
  const auto measure = AutoFitRunFontMeasure::TryCreate(runs, u"abcd", memo, 10, PdfStandardFont::Helvetica);
  ASSERT_NE(measure, nullptr);
  const marlune::core::fonts::PdfNamedFontFace face(
      PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"), "DejaVu Sans", false, false);
  const double b =
      EstimateSimpleTextWidthForOptions(u"b", PdfStandardFont::Helvetica, nullptr, 10, &options, nullptr);
  const double c =
      EstimateSimpleTextWidthForOptions(u"c", PdfStandardFont::Helvetica, &face, 10, &options, nullptr);
  EXPECT_NE(b, c);
  // The token straddles the run boundary at index 2 of abcd: b is measured in the first run's
  // Helvetica and c in the second run's family.
  EXPECT_DOUBLE_EQ(measure->Measure(u"bc"), b + c);
  // A token found in its own run's stretch is measured there.
  EXPECT_DOUBLE_EQ(measure->MeasureRunToken(1, u"c"), c);
  // A token the text does not hold goes character by character, and a
  // surrogate pair stays one piece.
  const PdfRunList emoji{Text(u"x\U0001F600"), FamilyRun(u"y", u"DejaVu Sans")};
  const auto pictures =
      AutoFitRunFontMeasure::TryCreate(emoji, u"x\U0001F600y", memo, 10, PdfStandardFont::Helvetica);
  ASSERT_NE(pictures, nullptr);
  const double y =
      EstimateSimpleTextWidthForOptions(u"y", PdfStandardFont::Helvetica, &face, 10, &options, nullptr);
  const double smile = EstimateSimpleTextWidthForOptions(u"\U0001F600", PdfStandardFont::Helvetica, nullptr,
                                                         10, &options, nullptr);
  // The text holds the picture before y, so this reversed token is not found in it. Each character
  // then takes the font of the run it occurs in: the named family for y, Helvetica for the
  // picture.
  EXPECT_DOUBLE_EQ(pictures->Measure(u"y\U0001F600"), y + smile);
  // Plain ASCII runs without families need no run fonts.
  EXPECT_EQ(AutoFitRunFontMeasure::TryCreate({Text(u"ab"), Text(u"cd")}, u"abcd", memo, 10,
                                             PdfStandardFont::Helvetica),
            nullptr);
}

}  // namespace table_imported_widths_test
