// Bar series of the largest chart the readers hand over: 40 series of
// 2,500 categories (100,000 bars), placed, scaled and drawn into a scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/render/axes/AxisTicks.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/series/BarSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace {

using namespace marlune::charts;
using namespace marlune::charts::render;

// Builds one bar chart in memory and times its way from snapshot to drawn elements. Each benchmark
// makes its snapshot before the loop, so only the work on a finished chart is timed. RenderBars
// computes the value range first and hands it to both the ticks and the drawing, while
// PlaceClusteredColumns calls the placement alone.
OfficeChartSnapshot MakeLargeChart(OfficeChartType type) {
  constexpr int kSeries = 40;
  constexpr int kCategories = 2500;
  std::vector<std::u16string> categories;
  for (int c = 0; c < kCategories; ++c) {
    const std::string name = std::to_string(c + 1);
    categories.emplace_back(name.begin(), name.end());
  }
  std::vector<OfficeSeries> series;
  for (int s = 0; s < kSeries; ++s) {
    OfficeSeries::Settings settings;
    // The values run from -20 to 76: series 1 at category 8 gives 7 + 104 = 111, then 111 % 97 =
    // 14, stored as -6. Since 13 shares no factor with 97, each series meets all 97 values and has
    // some on both sides of zero.
    for (int c = 0; c < kCategories; ++c) settings.Values.push_back(((s * 7 + c * 13) % 97) - 20);
    series.emplace_back(std::move(settings));
  }
  // Divided by 12,700, the two lengths give 1440 by 216, the size RenderBars gives its drawing, so
  // change both together.
  return OfficeChartSnapshot(
      u"", std::nullopt, type,
      std::make_shared<const OfficeChartData>(std::move(categories), std::move(series)),
      marlune::core::OfficeLength(4'572'000 * 4), marlune::core::OfficeLength(2'743'200), nullptr, nullptr,
      100, OfficeChartBubbleSizeMode::Area, std::make_shared<const OfficeChartRadialLayout>(0, 50));
}

void RenderBars(benchmark::State& state, OfficeChartType type) {
  const OfficeChartSnapshot snapshot = MakeLargeChart(type);
  const PlotRectangle plot{42, 18, 1378, 158};
  for (auto _ : state) {
    const ValueRange range =
        ApplyValueAxisScale(GetCartesianValueRange(snapshot), snapshot.Layout(), IsBarKind(type));
    benchmark::DoNotOptimize(GetValueAxisMajorTicks(std::nullopt, range));
    // Each pass draws into a new scene; one kept across passes would gather the bars of all of
    // them.
    marlune::core::drawing::OfficeDrawing drawing(1440, 216);
    AddBarSeries(drawing, snapshot, plot, range, std::nullopt);
    benchmark::DoNotOptimize(drawing.Elements().size());
  }
}

// The geometry alone, without the scene.
void PlaceClusteredColumns(benchmark::State& state) {
  const OfficeChartSnapshot snapshot = MakeLargeChart(OfficeChartType::ColumnClustered);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        PlaceBarSeries(snapshot, {42, 18, 1378, 158}, std::nullopt, std::nullopt).size());
  }
}

void ClusteredColumns(benchmark::State& state) {
  RenderBars(state, OfficeChartType::ColumnClustered);
}
void StackedBars(benchmark::State& state) {
  RenderBars(state, OfficeChartType::BarStacked);
}

BENCHMARK(PlaceClusteredColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(ClusteredColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(StackedBars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
