// Paragraph flow with keep rules: chains of paragraphs that keep with the
// next one are measured ahead of placement, so these figures show whether
// measuring a chain and placing its members wrap each paragraph once.
// Counter: paragraphs per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace {

using namespace marlune;

std::shared_ptr<pdf::RichParagraphBlock> Paragraph(const std::u16string& text, bool keepWithNext) {
  auto style = std::make_shared<pdf::PdfParagraphStyle>();
  style->SetKeepWithNext(keepWithNext);
  style->SetWidowControl(true);
  const pdf::PdfRunList runs{pdf::PdfTextRun::Normal(text)};
  return std::make_shared<pdf::RichParagraphBlock>(&runs, pdf::PdfAlign::Left, std::nullopt, style);
}

// Standard faces write WinAnsi only, so the text keeps to it.
const std::u16string kBody =
    u"Fatura tarihi itibariyla odenmemis bakiyeler icin gecikme faizi uygulanir; ayrintilar sozlesmenin "
    u"ekinde yer alir ve her donem sonunda yeniden hesaplanir. Odeme plani degisiklikleri yazili olarak "
    u"bildirilir.";

void Run(benchmark::State& state, const pdf::PdfBlockList& blocks) {
  const auto options = std::make_shared<pdf::PdfCreateOptions>();
  for (auto _ : state) {
    pdf::PdfWriter::LayoutResult result = pdf::LayoutBlocks(blocks, options, {});
    benchmark::DoNotOptimize(result.Pages.size());
    result.ContentStore->Dispose();
  }
  state.counters["paragraphs/s"] =
      benchmark::Counter(static_cast<double>(blocks.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// Short lines that keep with the next one, each followed by a body paragraph.
void BM_HeadingsKeptWithParagraphs(benchmark::State& state) {
  pdf::PdfBlockList blocks;
  for (int i = 0; i < state.range(0); ++i) {
    blocks.push_back(Paragraph(u"Madde basligi", true));
    blocks.push_back(Paragraph(kBody, false));
  }
  Run(state, blocks);
}
BENCHMARK(BM_HeadingsKeptWithParagraphs)->Arg(100)->Unit(benchmark::kMillisecond);

// One long chain: every member measures the rest of it.
void BM_LongKeepChain(benchmark::State& state) {
  pdf::PdfBlockList blocks;
  for (int i = 0; i < state.range(0); ++i) blocks.push_back(Paragraph(u"Satir", true));
  blocks.push_back(Paragraph(kBody, false));
  Run(state, blocks);
}
BENCHMARK(BM_LongKeepChain)->Arg(255)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
