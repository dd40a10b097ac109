// A two-column section of about 40 pages followed by a continuous section,
// converted in process (SaveAsPdf): the last page of the columns is
// balanced. The exports cannot reach this layout, since the report service
// gives continuous runs of sections a single column first.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchConversion.h"
#include "ContainerDocuments.h"

namespace {

using namespace marlune;

void BalanceTwoColumnSection(benchmark::State& state) {
  bench::MeasureConversion(state, bench::TwoColumnDocument(true));
}

}  // namespace

BENCHMARK(BalanceTwoColumnSection)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
