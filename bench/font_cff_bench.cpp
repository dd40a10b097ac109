// OpenType/CFF fonts against TrueType ones: shaping and measuring 100,000
// words of the example invoice's vocabulary in Cantarell and in Liberation
// Sans, and the three font file plans (CID-keyed CFF, compact OpenType,
// whole font) for the glyphs those words used. Counters: words per second,
// the plan's bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "core/fonts/PdfFontProgramCache.h"
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"

namespace {

using namespace marlune;

constexpr std::size_t kWords = 100000;

core::fonts::FontBytes Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>());
}

const char* const kFonts[] = {"/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf",
                              "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"};

void BM_ShapeAndMeasure(benchmark::State& state) {
  const auto data = Read(kFonts[state.range(0)]);
  if (!data) {
    state.SkipWithError("the font is not installed");
    return;
  }
  const std::vector<std::u16string> words = bench::InvoiceVocabulary();
  const core::fonts::PdfTextShapingOptions options;
  for (auto _ : state) {
    // A new instance per document; the parse and its caches are shared.
    auto font = core::fonts::PdfFontProgramCache::GetProgram(data, "");
    double width = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
      const std::u16string& word = words[i % words.size()];
      benchmark::DoNotOptimize(font->ShapeText(word, options));
      width += font->MeasureTextWidth(word, false, nullptr, std::nullopt, nullptr,
                                      core::text::PdfTextShapingMode::OpenTypeShaping, 10);
    }
    benchmark::DoNotOptimize(width);
  }
  state.SetLabel(state.range(0) == 0 ? "Cantarell (CFF)" : "Liberation Sans (TrueType)");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords));
}
BENCHMARK(BM_ShapeAndMeasure)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: CID-keyed preferred, 1: compact OpenType, 2: whole font.
void BM_FontFilePlan(benchmark::State& state) {
  const auto data = Read(kFonts[0]);
  if (!data) {
    state.SkipWithError("Cantarell is not installed");
    return;
  }
  auto font = core::fonts::PdfFontProgramCache::GetOpenTypeCff(data, "");
  const core::fonts::PdfTextShapingOptions options;
  for (const std::u16string& word : bench::InvoiceVocabulary()) font->ShapeText(word, options);
  const std::vector<std::int32_t> used = font->GetUsedGlyphIds();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto plan =
        state.range(0) == 2
            ? core::fonts::PdfOpenTypeCffFontFilePlan::BuildWhole(font->Parsed())
            : core::fonts::PdfOpenTypeCffFontFilePlan::Build(font->Parsed(), used, state.range(0) == 0);
    bytes = plan.Data.size();
    benchmark::DoNotOptimize(plan.Data.data());
  }
  state.SetLabel(state.range(0) == 0 ? "CID-keyed" : state.range(0) == 1 ? "compact OpenType" : "whole font");
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["used_glyphs"] = static_cast<double>(used.size());
}
BENCHMARK(BM_FontFilePlan)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
