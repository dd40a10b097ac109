#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/layout/RichLineMetrics.h"
#include "pdf/layout/RichRunLineBreaker.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace {

constexpr double kSize = 10;

double W(std::u16string_view text) {
  return PdfWriter::EstimateSimpleTextWidth(text, PdfStandardFont::Helvetica, kSize);
}

RichWrapResult Wrap(const std::vector<PdfTextRunPtr>& runs, double maxWidth) {
  RichRunBreakRequest request;
  request.Runs = runs;
  request.MaxWidth = maxWidth;
  request.FontSize = kSize;
  request.LineHeight = 14;
  return WrapRichRunsCoreWithFirstLineOrigin(request);
}

// Tokens wider than a line, through the whole breaker in Helvetica 10 pt:
// each line is as wide as its text measured at once.
TEST(LongTokenBreaker, TokensWiderThanALineSplitAtTheirStrategies) {
  struct Case {
    std::u16string text;
    double maxWidth;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      // After delimiters, the identifier after "/" extended to the line end.
      {u"https://example.com/path/to/file", 65, {u"https://exampl", u"e.com/path/to/", u"file"}},
      // The earlier word keeps its line; the token starts a fresh one.
      {u"Fatura https://www.example.com.tr/fatura/2026-000123",
       80,
       {u"Fatura", u"https://www.", u"example.com.tr/fa", u"tura/2026-000123"}},
      // At Unicode line-break opportunities.
      {u"\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5\u4E00\u4E0B",
       30,
       {u"\u4E2D\u6587\u5B57\u7B26\u6D4B", u"\u8BD5\u4E00\u4E0B"}},
      // Scalar by scalar.
      {u"Donaudampfschifffahrtsgesellschaft", 50, {u"Donaudam", u"pfschifffahr", u"tsgesellsch", u"aft"}},
  };
  for (const Case& c : cases) {
    const RichWrapResult result = Wrap({PdfTextRun::Normal(c.text, {})}, c.maxWidth);
    std::vector<std::u16string> texts;
    for (const RichLine& line : result.Lines) {
      std::u16string text;
      for (const RichSeg& seg : line.Segments) text += seg.Text();
      EXPECT_NEAR(MeasureRichLineWidth(line), W(text), 0.001);
      EXPECT_LE(MeasureRichLineWidth(line), c.maxWidth + 1e-7);
      texts.push_back(text);
    }
    EXPECT_EQ(texts, c.lines) << c.maxWidth;
  }
}

TEST(LongTokenBreaker, AScalarWiderThanTheLineStillMakesProgress) {
  const RichWrapResult result = Wrap({PdfTextRun::Normal(u"WWW", {})}, 5);
  ASSERT_EQ(result.Lines.size(), 3u);
  for (const RichLine& line : result.Lines) EXPECT_NEAR(MeasureRichLineWidth(line), 9.44, 0.001);
}

}  // namespace
}  // namespace marlune::pdf
