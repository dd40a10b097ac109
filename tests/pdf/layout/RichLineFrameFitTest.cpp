#include <gtest/gtest.h>

#include <vector>

#include "pdf/layout/RichLineFrameFit.h"

namespace marlune::pdf {
namespace {

TEST(RichLineFrameFit, LinesTogetherTakeTheLastLinesFitHeight) {
  std::vector<RichLine> lines(3);
  const std::vector<double> heights = {12, 13};  // the third line takes the default 14
  // Without a fit height the lines are their heights.
  EXPECT_EQ(MeasureRichLinesFrameFitHeight(lines, &heights, nullptr, 14), 39);
  EXPECT_EQ(MeasureRichLinesFrameFitHeight(lines, nullptr, nullptr, 14), 42);
  EXPECT_EQ(MeasureRichLinesFrameFitHeight({}, &heights, nullptr, 14), 0);

  lines[2].FitHeight = 16;
  const std::vector<double> offsets = {100, 100, 1.5};
  struct Case {
    const std::vector<double>* offsets;
    double height;
  };
  const Case cases[] = {
      {nullptr, 12 + 13 + 16},         // fit height beyond the line height
      {&offsets, 12 + 13 + 16 + 1.5},  // only the last line's offset counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeasureRichLinesFrameFitHeight(lines, &heights, c.offsets, 14), c.height);
  // Never below the line height.
  lines[2].FitHeight = 4;
  EXPECT_EQ(MeasureRichLinesFrameFitHeight(lines, &heights, &offsets, 14), 39);
}

}  // namespace
}  // namespace marlune::pdf
