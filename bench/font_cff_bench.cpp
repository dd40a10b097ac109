// OpenType/CFF fonts against TrueType ones: shaping and measuring 100,000
// words of the example invoice's vocabulary in Cantarell and in Liberation
// Sans, the three font file plans (CID-keyed CFF, compact OpenType, whole
// font) for the glyphs those words used, and, when Noto Sans CJK is
// installed, the parse of its first face and a CID-keyed plan of 2,000
// glyphs, and the installed faces of DejaVu Sans found cold and warm.
// Counters: words per second, the short-text cache's hit rate, the
// plan's bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/shaping/PdfShortTextCache.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"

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
  std::int64_t eligible = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    // A new instance per document; the parse and its caches are shared.
    auto font = core::fonts::PdfFontProgramCache::GetProgram(data, "");
    double width = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
      const std::u16string& word = words[i % words.size()];
      if (core::fonts::PdfShortTextCache<int>::IsEligible(word, options)) {
        ++eligible;
        hits += font->Parsed().TextCaches().Runs.TryGet(word, options).has_value();
      }
      benchmark::DoNotOptimize(font->ShapeText(word, options));
      width += font->MeasureTextWidth(word, false, nullptr, std::nullopt, nullptr,
                                      core::text::PdfTextShapingMode::OpenTypeShaping, 10);
    }
    benchmark::DoNotOptimize(width);
  }
  state.SetLabel(state.range(0) == 0 ? "Cantarell (CFF)" : "Liberation Sans (TrueType)");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords));
  // Of the words the cache admits, those it already held when shaped.
  state.counters["short_text_hit_rate"] =
      eligible ? static_cast<double>(hits) / static_cast<double>(eligible) : 0;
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

// Face 0 of the Noto Sans CJK collection as an OpenType file of its own.
core::fonts::FontBytes NotoSansCjkFace() {
  const auto collection = Read("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  if (!collection) return nullptr;
  const auto at = [&](std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int k = 0; k < size; ++k)
      value = (value << 8) | static_cast<unsigned char>((*collection)[offset + k]);
    return value;
  };
  const std::uint32_t face = at(12, 4);
  std::vector<core::fonts::SubsetTable> tables;
  for (std::uint32_t i = 0; i < at(face + 4, 2); ++i) {
    const std::size_t record = face + 12 + 16 * i;
    tables.emplace_back(collection->substr(record, 4),
                        collection->substr(at(record + 8, 4), at(record + 12, 4)));
  }
  return std::make_shared<const std::string>(
      core::fonts::PdfTrueTypeSubsetBuilder::BuildTrueTypeFile(tables, core::fonts::kOpenTypeCffScaler));
}

// 0: the parse of a new buffer; 1: the CID-keyed plan for 2,000 glyphs of a
// program parsed once.
void BM_NotoSansCjk(benchmark::State& state) {
  const auto data = NotoSansCjkFace();
  if (!data) {
    state.SkipWithError("Noto Sans CJK is not installed");
    return;
  }
  if (state.range(0) == 0) {
    for (auto _ : state) {
      auto copy = std::make_shared<const std::string>(*data);
      benchmark::DoNotOptimize(core::fonts::PdfFontProgramCache::GetOpenTypeCff(copy, ""));
    }
    state.SetLabel("parse");
    return;
  }
  const auto font = core::fonts::PdfFontProgramCache::GetOpenTypeCff(data, "");
  std::vector<std::int32_t> used;
  for (std::int32_t glyph = 1; used.size() < 2000; glyph += 17) used.push_back(glyph);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto plan = core::fonts::PdfOpenTypeCffFontFilePlan::Build(font->Parsed(), used, true);
    bytes = plan.Data.size();
    benchmark::DoNotOptimize(plan.Data.data());
  }
  state.SetLabel("CID-keyed plan of 2,000 glyphs");
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NotoSansCjk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The installed faces of DejaVu Sans: 0, the first search of the process
// (once); 1, the cached family, which opens no file.
void BM_NumericFamily(benchmark::State& state) {
  std::size_t faces = 0;
  for (auto _ : state) faces = core::fonts::OfficeTrueTypeFont::GetNumericFamily("DejaVu Sans").size();
  state.SetLabel(state.range(0) == 0 ? "cold" : "warm");
  state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_NumericFamily)->Arg(0)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumericFamily)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
