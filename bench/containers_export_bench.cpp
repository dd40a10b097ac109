// Columns and panels through QuvoPdfOlustur, as a host calls it: a two-column
// section of about 40 pages, and 500 paragraphs shaded and bordered by
// turns. Decoding, merging, conversion and writing the file are measured.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "ContainerDocuments.h"
#include "core/text/Base64.h"

namespace {

void Export(benchmark::State& state, const std::string& package) {
  const std::string base64 = marlune::core::text::EncodeBase64(package);
  const std::filesystem::path output =
      std::filesystem::temp_directory_path() / "marlune-containers-bench.pdf";
  const std::string path = output.string();
  for (auto _ : state) {
    const int status = QuvoPdfOlustur(base64.c_str(), "{}", path.c_str());
    if (status != 0)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  std::error_code error;
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(output, error));
  std::filesystem::remove(output, error);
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
