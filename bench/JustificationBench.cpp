// Justification plans of wrapped lines, as the painter asks for one per
// line: 2,000 justified paragraphs of Turkish words in an embedded face,
// planned with word spacing, word-space distribution and distribution over
// characters. Counter: lines per second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/Justification.h"

namespace {

using namespace marlune;

// Lines are wrapped at this width and later planned against it, so both uses must keep one value
// for the plans to fit the breaks.
constexpr double kWidth = 240;

std::vector<pdf::RichLine> WrapParagraphs(pdf::PdfCreateOptions* options) {
  static const std::u16string kWords[] = {u"Fatura",  u"tutarı", u"ödeme",    u"tarihi",
                                          u"müşteri", u"şirket", u"İstanbul", u"gerekli",
                                          u"ve",      u"için",   u"sipariş",  u"teslim"};
  std::vector<pdf::RichLine> lines;
  // Runs on across paragraphs, so they start at different words: paragraph 0 takes 30 words, and
  // paragraph 1 begins at index 30 % 12 = 6, "İstanbul".
  std::size_t next = 0;
  for (int p = 0; p < 2'000; ++p) {
    std::u16string text;
    for (int w = 0; w < 30 + p % 20; ++w) {
      if (w > 0) text += u' ';
      text += kWords[next++ % std::size(kWords)];
    }
    const std::vector<pdf::PdfTextRunPtr> runs = {pdf::PdfTextRun::Normal(text)};
    pdf::RichRunBreakRequest request;
    request.Runs = runs;
    request.MaxWidth = kWidth;
    request.FontSize = 10;
    request.LineHeight = 14;
    request.Options = options;
    // Fixed for the wrapping whatever mode is measured, so that all modes plan the same lines.
    request.Justification = pdf::PdfJustificationMode::InterWord;
    auto wrapped = pdf::WrapRichRunsCoreWithFirstLineOrigin(request);
    for (auto& line : wrapped.Lines) lines.push_back(std::move(line));
  }
  return lines;
}

void BM_PlanJustifiedLines(benchmark::State& state) {
  static const auto family = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!family) {
    state.SkipWithError("DejaVu fonts are not installed");
    return;
  }
  // Static because the cached lines are wrapped with these options and every plan request points
  // to them again. The runs name no font, so the family is registered for Helvetica.
  static pdf::PdfCreateOptions options = [] {
    pdf::PdfCreateOptions o;
    o.RegisterFontFamily(pdf::PdfStandardFont::Helvetica, family);
    return o;
  }();
  // Built on the first call that finds the font, after the options are filled; later arguments
  // reuse the lines, and wrapping stays outside the timed loop.
  static const std::vector<pdf::RichLine> lines = WrapParagraphs(&options);
  pdf::PdfParagraphStyle style;
  // Only argument 1 sets this flag; 2 leaves it off and changes the mode instead, while 0 keeps
  // the style's own mode.
  style.SetUseWordJustificationSpacing(state.range(0) == 1);
  if (state.range(0) == 2) style.SetJustificationMode(pdf::PdfJustificationMode::Distribute);
  std::size_t planned = 0;
  for (auto _ : state) {
    for (const pdf::RichLine& line : lines) {
      pdf::RichLineJustificationRequest request;
      request.Segments = &line.Segments;
      request.Alignment = pdf::PdfAlign::Justify;
      request.Style = &style;
      request.TargetWidth = kWidth;
      request.Options = &options;
      const auto plan = pdf::PlanRichLineJustification(request);
      benchmark::DoNotOptimize(plan.Width);
      ++planned;
    }
  }
  // The count covers all iterations, so the rate divides it by the whole measured time: 3 passes
  // over 20,000 lines count 60,000.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(planned), benchmark::Counter::kIsRate);
}

}  // namespace

// 0: word spacing, 1: word-space distribution, 2: distribution over characters.
BENCHMARK(BM_PlanJustifiedLines)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
