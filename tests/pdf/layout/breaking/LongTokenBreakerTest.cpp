#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"

namespace marlune::pdf {
namespace long_token_breaker_test {
namespace {

constexpr double kSize = 10;

double W(std::u16string_view text) {
  return PdfWriter::EstimateSimpleTextWidth(text, PdfStandardFont::Helvetica, kSize);
}

RichWrapResult Wrap(const std::vector<PdfTextRunPtr>& runs, double maxWidth,
                    PdfCreateOptions* options = nullptr) {
  RichRunBreakRequest request;
  request.Runs = runs;
  request.MaxWidth = maxWidth;
  request.FontSize = kSize;
  request.LineHeight = 14;
  request.Options = options;
  return WrapRichRunsCoreWithFirstLineOrigin(request);
}

// The lines' texts, a leading space shown as " ".
std::vector<std::u16string> LineTexts(const RichWrapResult& result) {
  std::vector<std::u16string> texts;
  for (const RichLine& line : result.Lines) {
    std::u16string text;
    for (const RichSeg& seg : line.Segments)
      text += (seg.LeadingSpace() ? u" " : u"") + std::u16string(seg.Text());
    texts.push_back(text);
  }
  return texts;
}

// Hyphenation points before each of the syllables wherever they stand, so
// that the rest of a word cut once is hyphenated as well.
PdfTextHyphenationCallback Syllables(std::vector<std::u16string> syllables) {
  return [syllables](std::u16string_view text) {
    std::vector<std::size_t> points;
    for (const std::u16string& syllable : syllables) {
      for (std::size_t at = text.find(syllable, 1); at != std::u16string_view::npos;
           at = text.find(syllable, at + 1))
        points.push_back(at);
    }
    return points;
  };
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

// With the options' hyphenation provider a word is cut at the line end at a
// hyphenation point, and a word wider than a line at its points, each line
// ending with "-" measured with it; without one the lines stay as they were.
TEST(LongTokenBreaker, HyphenationPointsCutWordsWithAHyphen) {
  PdfCreateOptions options;
  options.TextHyphenationCallback = Syllables({u"dampf", u"schiff", u"fahrt", u"gesell", u"schaft"});
  const PdfTextRunPtr run = PdfTextRun::Normal(u"Fatura Donaudampfschiff", {});
  const double width = W(u"Fatura Donaudam");
  EXPECT_EQ(LineTexts(Wrap({run}, width, &options)),
            (std::vector<std::u16string>{u"Fatura Donau-", u"dampfschiff"}));
  EXPECT_EQ(LineTexts(Wrap({run}, width)), (std::vector<std::u16string>{u"Fatura", u"Donaudampfschiff"}));

  const RichWrapResult narrow =
      Wrap({PdfTextRun::Normal(u"Donaudampfschifffahrtsgesellschaft", {})}, 50, &options);
  EXPECT_EQ(LineTexts(narrow), (std::vector<std::u16string>{u"Donau-", u"dampf-", u"schiff-", u"fahrts-",
                                                            u"gesell-", u"schaft"}));
  for (const RichLine& line : narrow.Lines) {
    ASSERT_EQ(line.Segments.size(), 1u);
    std::u16string_view text = line.Segments[0].Text();
    if (!text.ends_with(u'-')) continue;
    text.remove_suffix(1);
    EXPECT_GT(line.Segments[0].Width(), W(text) + 3);
  }
}

}  // namespace
}  // namespace long_token_breaker_test
}  // namespace marlune::pdf
