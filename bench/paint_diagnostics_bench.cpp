// The paint checks of body paragraphs: a text document of about thirty
// pages laid out with a conversion report attached (the product always
// attaches one) and without one. The difference is the checks' cost; lines
// whose ink lies inside their frame and the page must settle it whole, line
// by line, so the two stay close. Counter: pages per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace {

using namespace marlune;

const std::u16string kBody =
    u"Fatura tarihi itibariyla odenmemis bakiyeler icin gecikme faizi uygulanir; ayrintilar sozlesmenin "
    u"ekinde yer alir ve her donem sonunda yeniden hesaplanir. Odeme plani degisiklikleri yazili olarak "
    u"bildirilir ve taraflarca imzalanir.";

pdf::PdfBlockList Document() {
  pdf::PdfBlockList blocks;
  pdf::PdfTextRunFormatting bold;
  bold.standardFont = pdf::PdfStandardFont::HelveticaBold;
  for (int i = 0; i < 330; ++i) {
    const pdf::PdfRunList runs{pdf::PdfTextRun::Normal(kBody),
                               pdf::PdfTextRun::Normal(u" Madde sonu.", bold)};
    blocks.push_back(
        std::make_shared<pdf::RichParagraphBlock>(&runs, pdf::PdfAlign::Justify, std::nullopt, nullptr));
  }
  return blocks;
}

void Layout(benchmark::State& state, bool report) {
  const pdf::PdfBlockList blocks = Document();
  std::size_t pages = 0;
  for (auto _ : state) {
    const auto options = std::make_shared<pdf::PdfCreateOptions>();
    if (report) options->ReportDiagnosticsTo(std::make_shared<pdf::PdfConversionReport>(), "Bench");
    pdf::PdfWriter::LayoutResult result = pdf::LayoutBlocks(blocks, options, {});
    pages = result.Pages.size();
    benchmark::DoNotOptimize(pages);
    result.ContentStore->Dispose();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pages/s"] = benchmark::Counter(
      static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TextPagesWithoutReport(benchmark::State& state) {
  Layout(state, false);
}
void BM_TextPagesWithReport(benchmark::State& state) {
  Layout(state, true);
}
BENCHMARK(BM_TextPagesWithoutReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextPagesWithReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
