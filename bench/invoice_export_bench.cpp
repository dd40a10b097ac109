// The whole road a host takes, in process: the example invoice of `make demo`
// (template as base64 text, field data as JSON) through QuvoPdfOlustur into a
// PDF file. Decoding, merging, conversion and writing the file are all
// inside the measured loop. The counter gives the size of the file written.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "BenchInputs.h"
#include "core/text/Base64.h"

namespace {

using marlune::bench::ReadFile;

void ExportExampleInvoice(benchmark::State& state) {
  const std::filesystem::path dir = MARLUNE_EXAMPLES_DIR;
  const std::string sablon = ReadFile(dir / "fatura.docx");
  const std::string veri = ReadFile(dir / "fatura.json");
  if (sablon.empty() || veri.empty()) return state.SkipWithError("the example invoice is missing");
  const std::string base64 = marlune::core::text::EncodeBase64(sablon);
  // The export takes a Windows-1254 path; the temporary folder's is ASCII here.
  const std::filesystem::path output = std::filesystem::temp_directory_path() / "marlune-invoice-bench.pdf";
  const std::string path = output.string();
  for (auto _ : state) {
    const int status = QuvoPdfOlustur(base64.c_str(), veri.c_str(), path.c_str());
    if (status != 0)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  std::error_code error;
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(output, error));
  std::filesystem::remove(output, error);
}

}  // namespace

BENCHMARK(ExportExampleInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
