// Whole chart renderings: the largest clustered column chart the readers
// hand over (40 series × 2,500 categories, 100,000 bars) and a chart of
// 20 series × 500 categories with every data label shown (10,000 labels
// placed clear of each other). Reports the bytes allocated per rendering.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "charts/render/ChartFrame.h"

namespace {

std::atomic<std::size_t> allocatedBytes{0};

}  // namespace

// Every allocation of the program is counted; GCC cannot see that the
// replaced new and delete pair malloc with free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace marlune::charts;

OfficeChartSnapshot MakeChart(int seriesCount, int categoryCount, bool labels) {
  std::vector<std::u16string> categories;
  for (int c = 0; c < categoryCount; ++c) {
    const std::string name = "Item " + std::to_string(c + 1);
    categories.emplace_back(name.begin(), name.end());
  }
  std::vector<OfficeSeries> series;
  for (int s = 0; s < seriesCount; ++s) {
    OfficeSeries::Settings settings;
    const std::string name = "Series " + std::to_string(s + 1);
    settings.Name.assign(name.begin(), name.end());
    for (int c = 0; c < categoryCount; ++c) settings.Values.push_back(((s * 7 + c * 13) % 97) - 20);
    series.emplace_back(std::move(settings));
  }
  OfficeChartLayout::Settings layout;
  layout.ShowDataLabels = labels;
  layout.ShowValue = labels;
  return OfficeChartSnapshot(
      u"", std::u16string(u"Quarterly figures"), OfficeChartType::ColumnClustered,
      std::make_shared<const OfficeChartData>(std::move(categories), std::move(series)),
      marlune::core::OfficeLength(4'572'000 * 4), marlune::core::OfficeLength(2'743'200 * 2), nullptr,
      std::make_shared<const OfficeChartLayout>(layout), 100, OfficeChartBubbleSizeMode::Area,
      std::make_shared<const OfficeChartRadialLayout>(0, 50));
}

void RenderChart(benchmark::State& state, const OfficeChartSnapshot& snapshot) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = allocatedBytes.load(std::memory_order_relaxed);
    const auto drawing = render::Render(snapshot, true);
    benchmark::DoNotOptimize(drawing->Elements().size());
    bytes = allocatedBytes.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocated_bytes"] = static_cast<double>(bytes);
}

void ClusteredColumns40x2500(benchmark::State& state) {
  RenderChart(state, MakeChart(40, 2500, false));
}
void LabelledColumns20x500(benchmark::State& state) {
  RenderChart(state, MakeChart(20, 500, true));
}

BENCHMARK(ClusteredColumns40x2500)->Unit(benchmark::kMillisecond);
BENCHMARK(LabelledColumns20x500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
