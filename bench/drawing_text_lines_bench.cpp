// The drawing text line engines over a measurement that costs one step per
// UTF-16 unit: 100,000 units of rich and of plain words wrapped at 300
// points, and an unwrapped 20,000-character rich line shortened with an
// ellipsis. None may grow faster than its text.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include "core/text/layout/OfficeTextLayoutEngine.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::text;

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Walks the text, so each measured unit costs as much as a font lookup.
OfficeRichTextMeasurement UnitMeasure() {
  return OfficeRichTextMeasurement(
      [](std::u16string_view text, double size, std::u16string_view, std::int32_t) {
        double width = 0;
        for (char16_t unit : text) width += unit == u' ' ? 0.25 * size : 0.5 * size;
        return width;
      });
}

std::vector<OfficeRichTextRun> Words(std::size_t units) {
  std::u16string text;
  while (text.size() < units) text += u"lorem ipsum dolor ";
  text.resize(units);
  return {OfficeRichTextRun(std::move(text), 10, OfficeColor(0, 0, 0))};
}

void WrapRichText(benchmark::State& state) {
  const std::vector<OfficeRichTextRun> runs = Words(100'000);
  const OfficeRichTextMeasurement measure = UnitMeasure();
  for (auto _ : state) {
    benchmark::DoNotOptimize(OfficeTextLayoutEngine::LayoutRichTextBlockCore(
        runs, measure, 300, kUnbounded, 1.2, true, OfficeTextOverflowBehavior::Clip, std::nullopt, false,
        CancellationToken(), true, std::nullopt, nullptr));
  }
}
BENCHMARK(WrapRichText)->Unit(benchmark::kMillisecond);

void UnwrappedLineWithEllipsis(benchmark::State& state) {
  const std::vector<OfficeRichTextRun> runs = Words(20'000);
  const OfficeRichTextMeasurement measure = UnitMeasure();
  for (auto _ : state) {
    benchmark::DoNotOptimize(OfficeTextLayoutEngine::LayoutRichTextBlockCore(
        runs, measure, 300, kUnbounded, 1.2, false, OfficeTextOverflowBehavior::Ellipsis, std::nullopt, false,
        CancellationToken(), true, std::nullopt, nullptr));
  }
}
BENCHMARK(UnwrappedLineWithEllipsis)->Unit(benchmark::kMillisecond);

void WrapPlainText(benchmark::State& state) {
  const std::u16string text = Words(100'000).front().Text();
  const OfficeTextLayoutEngine::PlainMeasure measure = [](std::u16string_view units, double size) {
    double width = 0;
    for (char16_t unit : units) width += unit == u' ' ? 0.25 * size : 0.5 * size;
    return width;
  };
  for (auto _ : state) {
    bool truncated = false;
    benchmark::DoNotOptimize(
        OfficeTextLayoutEngine::WrapLines(text, measure, truncated, std::nullopt, 300, 10));
  }
}
BENCHMARK(WrapPlainText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
