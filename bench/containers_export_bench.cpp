// Columns and panels through QuvoPdfOlustur, as a host calls it: a two-column
// section of about 40 pages, and 500 paragraphs shaded and bordered by
// turns. Decoding, merging, conversion and writing the file are measured.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "BenchExport.h"
#include "ContainerDocuments.h"
#include "core/text/Base64.h"

namespace {

void Export(benchmark::State& state, const std::string& package) {
  marlune::bench::MeasureExportToFile(state, marlune::core::text::EncodeBase64(package), "{}",
                                      "marlune-containers-bench.pdf");
}

void ExportTwoColumnSection(benchmark::State& state) {
  Export(state, marlune::bench::TwoColumnDocument(false));
}

void ExportShadedAndBorderedParagraphs(benchmark::State& state) {
  Export(state, marlune::bench::PanelDocument());
}

}  // namespace

BENCHMARK(ExportTwoColumnSection)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportShadedAndBorderedParagraphs)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
