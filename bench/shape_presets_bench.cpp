// Creating every preset shape 1,000 times at changing sizes, as a drawing of
// many shapes or a scatter chart of many markers asks for them; and the same
// names written as documents write them, in mixed case with the wrapper prefix.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/drawing/presets/OfficeShapePresetTable.h"
#include "core/drawing/presets/OfficeShapePresets.h"

namespace {

using namespace marlune::core::drawing;

void CreateEveryPreset(benchmark::State& state, const std::vector<std::string>& names) {
  for (auto _ : state) {
    for (int i = 0; i < 1'000; ++i) {
      const double width = 20 + i % 37, height = 10 + i % 23;
      for (const std::string& name : names) {
        benchmark::DoNotOptimize(OfficeShapePresets::TryCreate(name, width, height, i % 2 == 1, i % 3 == 1));
      }
    }
  }
}

void CreateEveryPresetByName(benchmark::State& state) {
  std::vector<std::string> names;
  for (const OfficeShapePresetRow& row : OfficeShapePresetRows()) names.emplace_back(row.Name);
  CreateEveryPreset(state, names);
}
BENCHMARK(CreateEveryPresetByName)->Unit(benchmark::kMillisecond);

void CreateEveryPresetByWrittenName(benchmark::State& state) {
  std::vector<std::string> names;
  for (const OfficeShapePresetRow& row : OfficeShapePresetRows()) {
    std::string written = "ShapeTypeValuesInnerText" + std::string(row.Name);
    written[24] = static_cast<char>(written[24] - 32);
    names.push_back(written);
  }
  CreateEveryPreset(state, names);
}
BENCHMARK(CreateEveryPresetByWrittenName)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
