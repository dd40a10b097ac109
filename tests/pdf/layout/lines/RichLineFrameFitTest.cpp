#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/text/FontMetricsForOptions.h"

namespace marlune::pdf {
namespace rich_line_frame_fit_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

RichSeg ElementSegment(std::shared_ptr<const PdfInlineElement> element) {
  RichSegFields fields = testing::TextSegment(u"", 10).Fields();
  fields.InlineElement = std::move(element);
  return RichSeg(std::move(fields));
}

TEST(RichLineFrameFit, ImportedLinesReachTheirDeepestDescent) {
  const double text = GetRichRunLineMetrics(PdfStandardFont::Helvetica, PdfTextBaseline::Normal, nullptr, 10,
                                            nullptr, nullptr)
                          .Descent;
  const auto lowered = std::make_shared<const PdfInlineBox>(Points(10), Points(20), Points(-3 - text),
                                                            PdfInlineBox::Settings{});
  const auto raised =
      std::make_shared<const PdfInlineBox>(Points(10), Points(20), Points(1), PdfInlineBox::Settings{});
  const auto rule = std::make_shared<const PdfInlineRule>(Points(1), core::OfficeColor(0, 0, 0, 255),
                                                          std::nullopt, Points(-20));
  struct Case {
    std::vector<RichSeg> segments;
    double depth;
  };
  const Case cases[] = {
      {{testing::TextSegment(u"Fatura", 30), ElementSegment(lowered)}, text + 3},  // a box below the text
      {{testing::TextSegment(u"Fatura", 30), ElementSegment(raised)}, text},  // a raised box adds nothing
      // A rule measures like text, whatever its own offset.
      {{ElementSegment(PdfInlineBox::FromRule(rule, 40))}, text},
      // Only a trailing space: the paragraph face's own descent at its size.
      {{testing::TextSegment(u"", 0, 3)}, GetDescenderForOptions(PdfStandardFont::TimesRoman, nullptr, 12)},
  };
  for (const Case& c : cases) {
    RichLine line;
    line.BaselineOffset = 10;
    line.Segments = c.segments;
    EXPECT_NEAR(ResolveImportedLineFrameFitHeight(line, PdfStandardFont::TimesRoman, nullptr, nullptr, 12),
                10 + c.depth, 1e-4);
  }
}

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
  // Below the line height too: what a line spacing multiple adds under the
  // text of the last line may hang past the frame.
  lines[2].FitHeight = 4;
  EXPECT_EQ(MeasureRichLinesFrameFitHeight(lines, &heights, &offsets, 14), 12 + 13 + 4 + 1.5);
}

}  // namespace
}  // namespace rich_line_frame_fit_test
}  // namespace marlune::pdf
