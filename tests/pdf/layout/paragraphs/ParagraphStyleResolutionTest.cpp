/*
 * Checks how paragraph style settings become layout numbers: leading, spacing, tab width, the text
 * frame and the lines that widow control lets stay. The getters are called without a style and
 * with explicit values, and ExpectArgumentError covers indents that use up the width.
 * TryApplyWidowControl answers through its return value and through two arguments it updates in
 * place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Errors.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"

namespace marlune::pdf {
namespace paragraph_style_resolution_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// FAIL returns from the enclosing function, so this helper has to return void.
void ExpectArgumentError(const std::function<void()>& call, const char* message) {
  try {
    call();
    FAIL() << message;
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), message);
  }
}

TEST(ParagraphStyleResolution, DefaultsWithoutAStyle) {
  // Leading is 1.4 × the font size, here 15.4; the spacing after is 0.3 × the leading passed in,
  // 0.3 × 11 = 3.3.
  EXPECT_NEAR(GetParagraphLeading(nullptr, 11), 15.4, 1e-12);
  EXPECT_EQ(GetParagraphSpacingBefore(nullptr), 0);
  EXPECT_NEAR(GetParagraphSpacingAfter(nullptr, 11), 3.3, 1e-12);
  EXPECT_EQ(GetParagraphTabStopWidth(nullptr), 36);
  const ParagraphTextFrame frame = GetParagraphTextFrame(nullptr, 468, 72);
  EXPECT_EQ(frame.TextLeft, 72);
  EXPECT_EQ(frame.FirstLineWidth, 468);
}

TEST(ParagraphStyleResolution, StyleValuesAndTheirChecks) {
  PdfParagraphStyle style;
  style.SetLineHeight(2.0);
  style.SetSpacingAfter(Points(4));
  EXPECT_EQ(GetParagraphLeading(&style, 10), 20);
  EXPECT_EQ(GetParagraphSpacingAfter(&style, 10), 4);

  style.SetLeftIndent(Points(30));
  style.SetFirstLineIndent(Points(-20));
  // The first-line indent adds to the left indent: 0 + 30 - 20 = 10. The width is 100 - 30 = 70,
  // and the first line gains 20 to reach 90.
  const ParagraphTextFrame frame = GetParagraphTextFrame(&style, 100, 0);
  EXPECT_EQ(frame.TextLeft, 30);
  EXPECT_EQ(frame.TextWidth, 70);
  EXPECT_EQ(frame.FirstLineLeft, 10);
  EXPECT_EQ(frame.FirstLineWidth, 90);

  // Indents of 50 + 50 leave exactly 0 of 100, which already counts as not positive.
  PdfParagraphStyle narrow;
  narrow.SetLeftIndent(Points(50));
  narrow.SetRightIndent(Points(50));
  ExpectArgumentError([&] { GetParagraphTextFrame(&narrow, 100, 0); },
                      "Paragraph left and right indents must leave a positive text width.");
  PdfParagraphStyle hanging;
  hanging.SetFirstLineIndent(Points(100));
  ExpectArgumentError([&] { GetParagraphTextFrame(&hanging, 100, 0); },
                      "Paragraph first line indent must leave a positive text width.");
}

TEST(ParagraphStyleResolution, WidowControlMovesOrKeepsLines) {
  PdfParagraphStyle style;
  style.SetWidowControl(true);
  struct Case {
    int Total, Fitting;
    bool MayDefer;
    bool MovesOn;
    int FittingAfter;
  };
  // Two lines must stand on each side of a split. 9 of 10 gives one line back; 2 of 3 has none to
  // spare and moves on, unless it may not be deferred.
  for (const Case c : {Case{10, 9, true, false, 8}, Case{3, 2, true, true, 2}, Case{3, 2, false, false, 2},
                       Case{5, 1, true, true, 1}, Case{4, 4, true, false, 4}}) {
    std::vector<double> heights(static_cast<std::size_t>(c.Total));
    // Unequal heights reveal which line was given back: for 9 of 10 the sum 126 loses the ninth
    // line's 18 and becomes 108.
    for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = 10 + static_cast<double>(i);
    double used = 0;
    for (int i = 0; i < c.Fitting; ++i) used += heights[static_cast<std::size_t>(i)];
    const double usedBefore = used;
    int fitting = c.Fitting;
    EXPECT_EQ(TryApplyWidowControl(&style, c.Total, c.MayDefer, heights, used, fitting, 0), c.MovesOn)
        << c.Total << "/" << c.Fitting;
    EXPECT_EQ(fitting, c.FittingAfter);
    // Lines given back take exactly their heights with them.
    double givenBack = 0;
    for (int i = fitting; i < c.Fitting; ++i) givenBack += heights[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(used, usedBefore - givenBack);
  }
  double used = 0;
  int fitting = 1;
  EXPECT_FALSE(TryApplyWidowControl(nullptr, 5, true, {}, used, fitting, 0));
}

}  // namespace
}  // namespace paragraph_style_resolution_test
}  // namespace marlune::pdf
