// The memory a host's call spends on a field value of tens of megabytes:
// the example invoice with its customer's address replaced by 50 MiB of
// words separated by spaces, which the export refuses (-3) at the
// paragraph's line limit. The counter is the process's peak resident memory
// after the call, template and data included as a host holds them; its
// target is below 500 MiB, so that the 32-bit DLL keeps room in its
// address space. The benchmark stands alone in its program: the peak of a
// process only grows, and an earlier benchmark would set it.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>

#include "BenchInputs.h"
#include "BenchSaving.h"
#include "core/text/Base64.h"

namespace {

using marlune::bench::ReadFile;

// The customer's address is the only value that starts so.
constexpr std::string_view kAddressKey = "\"Adres\": \"";
constexpr std::string_view kAddressStart = "İnönü";

// The invoice data with the customer's address replaced by `mebibytes` MiB
// of one word repeated; empty when the example cannot be read.
std::string InvoiceWithLongAddress(std::size_t mebibytes) {
  const std::string data = ReadFile(std::filesystem::path(MARLUNE_EXAMPLES_DIR) / "fatura.json");
  const std::size_t start = data.find(std::string(kAddressKey) + std::string(kAddressStart));
  if (start == std::string::npos) return {};
  const std::size_t valueStart = start + kAddressKey.size();
  const std::size_t valueEnd = data.find('"', valueStart);
  const std::size_t length = mebibytes << 20;
  std::string result;
  result.reserve(data.size() + length);
  result.append(data, 0, valueStart);
  while (result.size() < valueStart + length) result += "word ";
  result.resize(valueStart + length);
  result.append(data, valueEnd);
  return result;
}

void BM_RefuseInvoiceWithLongFieldValue(benchmark::State& state) {
  const std::string bytes = ReadFile(std::filesystem::path(MARLUNE_EXAMPLES_DIR) / "fatura.docx");
  const std::string data = InvoiceWithLongAddress(static_cast<std::size_t>(state.range(0)));
  if (bytes.empty() || data.empty()) return state.SkipWithError("the example invoice is not available");
  const std::string base64 = marlune::core::text::EncodeBase64(bytes);
  const std::string path =
      (std::filesystem::temp_directory_path() / "marlune-long-field-memory-bench.pdf").string();
  for (auto _ : state) {
    const int status = QuvoPdfOlustur(base64.c_str(), data.c_str(), path.c_str());
    if (status != -3)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  state.counters["peak_MiB"] = marlune::bench::PeakResidentKiB() / 1024.0;
}
BENCHMARK(BM_RefuseInvoiceWithLongFieldValue)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
