// The example invoice with its item list repeated 10, 1,000, 10,000 and
// 100,000 times, merged and converted into PDF bytes as the export does.
// Each conversion runs in a child process of its own, so that the peak
// resident memory is that conversion's alone (the process's high-water
// mark never falls); the figure is its wall time. Counters: the child's
// peak resident memory (MiB) and that peak shared out over the rows
// (KiB per row); time and memory should both grow linearly with the rows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchInputs.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"

namespace {

using marlune::bench::ReadFile;

// The invoice's field data with its item list replaced by `rows` items.
std::string InvoiceData(const std::string& invoice, long rows) {
  const std::size_t list = invoice.find("\"Kalemler\"");
  const std::size_t open = invoice.find('[', list);
  const std::size_t close = invoice.find(']', open);
  if (list == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
  std::string items;
  for (long i = 0; i < rows; ++i) {
    if (i > 0) items += ',';
    items += "{\"Ad\": \"Kavrulmuş iç fındık 500 g\", \"Miktar\": " + std::to_string(i % 9 + 1) +
             ", \"Birim\": \"Paket\", \"BirimFiyat\": \"189.90\", \"Tutar\": \"" +
             std::to_string((i % 9 + 1) * 189) + ".90\"}";
  }
  return invoice.substr(0, open + 1) + items + invoice.substr(close);
}

void RepeatedRows(benchmark::State& state) {
  const std::filesystem::path dir = MARLUNE_EXAMPLES_DIR;
  static const std::string package = ReadFile(dir / "fatura.docx");
  static const std::string invoice = ReadFile(dir / "fatura.json");
  const std::string data = InvoiceData(invoice, state.range(0));
  if (package.empty() || data.empty()) return state.SkipWithError("the example invoice is not available");
  long peakKiB = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return state.SkipWithError("fork failed");
    if (child == 0) {
      marlune::report::EksikAlanlar missing;
      const bool written = !marlune::report::PdfRapor::PdfUret(package, data, missing, false).empty();
      _exit(written ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return state.SkipWithError("the conversion failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    peakKiB = usage.ru_maxrss;
  }
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
  state.counters["KiB_per_row"] = static_cast<double>(peakKiB) / static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(RepeatedRows)
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
