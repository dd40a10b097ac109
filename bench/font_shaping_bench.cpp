// Shaping and measuring 100,000 short words in Liberation Sans, then building
// the subset of the glyphs they used. The words cycle through the vocabulary
// of the example invoice's field data, so the short-text caches see a real
// report's mix of repeats and misses. Counters: words per second, the subset
// size and the vocabulary size.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "core/fonts/faces/PdfFontProgramCache.h"

namespace {

using namespace marlune;

constexpr std::size_t kWords = 100000;

core::fonts::FontBytes LiberationSans() {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  if (!in) return nullptr;
  return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>());
}

void BM_ShapeMeasureAndSubset(benchmark::State& state) {
  static const auto data = LiberationSans();
  if (!data) {
    state.SkipWithError("Liberation Sans is not installed");
    return;
  }
  const std::vector<std::u16string> words = bench::InvoiceVocabulary();
  const core::fonts::PdfTextShapingOptions options;
  std::size_t subsetBytes = 0;
  for (auto _ : state) {
    // A new instance per document; the parse and its caches are shared.
    auto font = core::fonts::PdfFontProgramCache::GetTrueType(data, "");
    double width = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
      const std::u16string& word = words[i % words.size()];
      benchmark::DoNotOptimize(font->ShapeText(word, options));
      width += font->MeasureTextWidth(word, false, nullptr, std::nullopt, nullptr,
                                      core::text::PdfTextShapingMode::OpenTypeShaping, 10);
    }
    benchmark::DoNotOptimize(width);
    subsetBytes = font->BuildSubsetFontFile(false, {}).first.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords));
  state.counters["subset_bytes"] = static_cast<double>(subsetBytes);
  state.counters["vocabulary"] = static_cast<double>(words.size());
}
BENCHMARK(BM_ShapeMeasureAndSubset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
