// The layout pass loop over plain pages: each page holds a bookmark and
// spacers and ends in a forced break, so the figures are the page
// lifecycle's own (page start and flush, the page-content store, the pass
// loop's comparisons). Counter: pages per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/text/Utf.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/writer/content/PdfIntegerText.h"

namespace {

using namespace marlune;

pdf::PdfBlockList PlainPages(int pages) {
  pdf::PdfBlockList blocks;
  for (int page = 0; page < pages; ++page) {
    blocks.push_back(
        std::make_shared<pdf::BookmarkBlock>(u"p" + core::text::Utf8ToUtf16(pdf::IntegerText(page))));
    for (int spacer = 0; spacer < 20; ++spacer) blocks.push_back(std::make_shared<pdf::SpacerBlock>(12));
    if (page + 1 < pages) blocks.push_back(std::make_shared<pdf::PageBreakBlock>(true));
  }
  return blocks;
}

void BM_LayoutPlainPages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const pdf::PdfBlockList blocks = PlainPages(pages);
  const auto options = std::make_shared<pdf::PdfCreateOptions>();
  for (auto _ : state) {
    pdf::PdfWriter::LayoutResult result = pdf::LayoutBlocks(blocks, options, {});
    benchmark::DoNotOptimize(result.Pages.size());
    result.ContentStore->Dispose();
  }
  state.counters["pages/s"] = benchmark::Counter(
      static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutPlainPages)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
