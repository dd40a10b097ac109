// The whole road a host takes, in process and warm: the template as base64
// text and the field data as JSON through QuvoPdfOlustur into a PDF file.
// Decoding, merging, the Word model, conversion, layout, fonts and writing
// the file are all inside the measured loop; the first call (font discovery,
// once per process as in a host) is made before it.
//
// Documents: the example invoice of `make demo`; the fourteen-page licence
// text of the corpus; the 205-page case13 of the fidelity set (also with
// four threads converting it at once, each timed by the wall clock); and a
// family of generated documents of the same paragraphs over 50 to 400 pages,
// whose pages per second stay level when the cost grows linearly.
// Counters: the size of the file written and its page count; with four
// threads, the mean time of one thread's conversion (the figure is the
// slowest thread's).
//
// The export holds one process-wide lock for its whole call, so four host
// threads through it take turns: ExportCase13FourThreads measures that lock
// (each thread waits for the others). Case13BelowTheLock runs what the
// export runs under its lock (merge, Word model, conversion, layout and
// writing, into bytes) on 1 and 4 threads at once, each with its own
// document: the cost of concurrency in the library itself. It links the
// static libraries beside the shared one, so it has its own process-wide
// caches and warms them with a first conversion of its own.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <latch>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BenchInputs.h"
#include "core/text/Base64.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "support/PackageBuilder.h"

namespace {

using marlune::bench::ReadFile;
using marlune::bench::SharedDir;

struct ExportInput {
  std::string Template;  // base64
  std::string Data;      // JSON
};

ExportInput FromFiles(const std::filesystem::path& docx, const std::string& data) {
  const std::string bytes = ReadFile(docx);
  if (bytes.empty()) return {};
  return {marlune::core::text::EncodeBase64(bytes), data};
}

ExportInput ExampleInvoice() {
  const std::filesystem::path dir = MARLUNE_EXAMPLES_DIR;
  return FromFiles(dir / "fatura.docx", ReadFile(dir / "fatura.json"));
}

// The pages of the written file, from its page tree root.
double PageCount(const std::filesystem::path& pdf) {
  const std::string bytes = ReadFile(pdf);
  constexpr std::string_view kCount = "/Type /Pages /Count ";
  const std::size_t at = bytes.find(kCount);
  return at == std::string::npos ? 0 : std::stod(bytes.substr(at + kCount.size(), 12));
}

void Export(benchmark::State& state, const ExportInput& input) {
  if (input.Template.empty())
    return state.SkipWithError("document not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
  // The export takes a Windows-1254 path; the temporary folder's is ASCII here.
  const std::filesystem::path output = std::filesystem::temp_directory_path() / "marlune-export-bench.pdf";
  const std::string path = output.string();
  if (const int status = QuvoPdfOlustur(input.Template.c_str(), input.Data.c_str(), path.c_str());
      status != 0)
    return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  for (auto _ : state) {
    const int status = QuvoPdfOlustur(input.Template.c_str(), input.Data.c_str(), path.c_str());
    if (status != 0)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  std::error_code error;
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(output, error));
  state.counters["pages"] = PageCount(output);
  std::filesystem::remove(output, error);
}

void ExportInvoice(benchmark::State& state) {
  static const ExportInput input = ExampleInvoice();
  Export(state, input);
}

void ExportCorpusLicence(benchmark::State& state) {
  static const ExportInput input =
      FromFiles(SharedDir() / "corpus" / "docx" / "openxml-sdk__MSDN_-_EULA.docx", "{}");
  Export(state, input);
}

void ExportCase13(benchmark::State& state) {
  static const ExportInput input = FromFiles(SharedDir() / "fidelity" / "case13.docx", "{}");
  Export(state, input);
}

// Four threads each convert case13 once per iteration, all started together.
// They queue on the export lock, so the slowest thread's time is about four
// conversions: this measures the lock, not the library's concurrency.
void ExportCase13FourThreads(benchmark::State& state) {
  static const ExportInput input = FromFiles(SharedDir() / "fidelity" / "case13.docx", "{}");
  if (input.Template.empty())
    return state.SkipWithError("document not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
  constexpr int kThreads = 4;
  std::vector<std::string> paths;
  for (int i = 0; i < kThreads; ++i)
    paths.push_back((std::filesystem::temp_directory_path() /
                     ("marlune-export-bench-thread-" + std::to_string(i) + ".pdf"))
                        .string());
  if (QuvoPdfOlustur(input.Template.c_str(), input.Data.c_str(), paths[0].c_str()) != 0)
    return state.SkipWithError("QuvoPdfOlustur failed");
  double total = 0;
  for (auto _ : state) {
    std::array<double, kThreads> seconds{};
    std::array<int, kThreads> statuses{};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        const auto start = std::chrono::steady_clock::now();
        statuses[i] = QuvoPdfOlustur(input.Template.c_str(), input.Data.c_str(), paths[i].c_str());
        seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      });
    }
    for (std::thread& thread : threads) thread.join();
    if (std::any_of(statuses.begin(), statuses.end(), [](int status) { return status != 0; }))
      return state.SkipWithError("QuvoPdfOlustur failed on a thread");
    state.SetIterationTime(*std::max_element(seconds.begin(), seconds.end()));
    for (const double s : seconds) total += s;
  }
  state.counters["thread_mean_ms"] = total * 1000 / kThreads / static_cast<double>(state.iterations());
  std::error_code error;
  for (const std::string& path : paths) std::filesystem::remove(path, error);
}

// Each of state.range(0) threads merges and converts case13 once per
// iteration, all released together; the figure is the slowest thread's
// time. Counters: each thread's mean time (thread0_ms ...) and their mean,
// and the processor time of one conversion (the process's, shared out over
// the threads): on a busy machine the wall times grow with the load, while
// that one grows only with work the threads add to each other.
void Case13BelowTheLock(benchmark::State& state) {
  static const std::string package = ReadFile(SharedDir() / "fidelity" / "case13.docx");
  if (package.empty())
    return state.SkipWithError("document not available: the shared folder (MARLUNE_SHARED_DIR) is absent");
  const auto convert = [] {
    marlune::report::EksikAlanlar missing;
    return marlune::report::PdfRapor::PdfUret(package, "{}", missing, false).size();
  };
  convert();
  const auto threadCount = static_cast<std::size_t>(state.range(0));
  std::vector<double> totals(threadCount);
  std::clock_t processorTime = 0;
  for (auto _ : state) {
    const std::clock_t processorStart = std::clock();
    std::vector<double> seconds(threadCount);
    std::latch start(static_cast<std::ptrdiff_t>(threadCount));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < threadCount; ++i) {
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(convert());
        seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      });
    }
    for (std::thread& thread : threads) thread.join();
    processorTime += std::clock() - processorStart;
    state.SetIterationTime(*std::max_element(seconds.begin(), seconds.end()));
    for (std::size_t i = 0; i < threadCount; ++i) totals[i] += seconds[i];
  }
  const double iterations = static_cast<double>(state.iterations());
  double sum = 0;
  for (std::size_t i = 0; i < threadCount; ++i) {
    state.counters["thread" + std::to_string(i) + "_ms"] = totals[i] * 1000 / iterations;
    sum += totals[i];
  }
  state.counters["thread_mean_ms"] = sum * 1000 / static_cast<double>(threadCount) / iterations;
  state.counters["cpu_ms_per_conversion"] = static_cast<double>(processorTime) * 1000 / CLOCKS_PER_SEC /
                                            static_cast<double>(threadCount) / iterations;
}

// Justified body paragraphs of about sixty words with a bold and an italic
// run each, as a contract or a statement has them; seventeen fill two pages.
std::string GeneratedPackage(int pages) {
  std::string body;
  for (int i = 0; i < pages * 17 / 2; ++i) {
    body +=
        "<w:p><w:pPr><w:spacing w:after=\"120\"/><w:jc w:val=\"both\"/></w:pPr>"
        "<w:r><w:t xml:space=\"preserve\">Madde " +
        std::to_string(i + 1) +
        ": Taraflar işbu sözleşmenin hükümlerine uymayı, fatura tarihinden itibaren otuz gün içinde "
        "ödemeyi ve gecikme hâlinde yasal faizi kabul eder; </w:t></w:r>"
        "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">ödeme planındaki değişiklikler yazılı "
        "olarak bildirilir </w:t></w:r>"
        "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">ve her dönem sonunda bakiyeler yeniden "
        "hesaplanarak müşteriye ayrıntılı bir döküm hâlinde iletilir; itiraz süresi on beş gündür ve "
        "bu süre içinde bildirilmeyen itirazlar kabul edilmiş sayılır.</w:t></w:r></w:p>";
  }
  return marlune::testsupport::MinimalDocx(
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
      "</w:body></w:document>");
}

void ExportGeneratedPages(benchmark::State& state) {
  const ExportInput input{
      marlune::core::text::EncodeBase64(GeneratedPackage(static_cast<int>(state.range(0)))), "{}"};
  Export(state, input);
  state.counters["pages/s"] = benchmark::Counter(
      state.counters["pages"] * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(ExportInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCorpusLicence)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCase13)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCase13FourThreads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Case13BelowTheLock)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExportGeneratedPages)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
