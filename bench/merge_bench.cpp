// The report service's work before conversion, in process: decoding the
// template text, parsing the field data, the compatibility pass before and
// after, the merge and the re-zip, for the example invoice and for the
// acceptance invoice (a template as Word writes it, from MARLUNE_SHARED_DIR).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchInputs.h"
#include "core/text/Base64.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "report/birlestir/Secenekler.h"
#include "report/uyum/VantreloxUyumu.h"

namespace {

using namespace marlune;
using bench::ReadFile;

// Both members hold whole files as raw bytes: sablon the .docx package, veri the JSON text. The
// benchmarks take an empty sablon as a template that could not be read and skip with an error.
struct Case {
  std::string sablon;
  std::string veri;
};

Case Load(const std::string& name) {
  std::filesystem::path dir = MARLUNE_EXAMPLES_DIR;
  // The name picks both folder and file: "example" reads fatura.docx and fatura.json from the
  // examples folder, while another name is itself the file stem under "acceptance", so "fatura"
  // reads the acceptance pair.
  if (name != "example") {
    const char* shared = std::getenv("MARLUNE_SHARED_DIR");
    dir = std::filesystem::path(shared ? shared : MARLUNE_DEFAULT_SHARED_DIR) / "acceptance";
  }
  const std::string stem = name == "example" ? "fatura" : name;
  return {ReadFile(dir / (stem + ".docx")), ReadFile(dir / (stem + ".json"))};
}

void BM_CompatibilityPass(benchmark::State& state, const std::string& name) {
  const Case c = Load(name);
  if (c.sablon.empty()) return state.SkipWithError("template not found");
  for (auto _ : state) benchmark::DoNotOptimize(report::VantreloxUyumu(c.sablon));
}

void BM_Merge(benchmark::State& state, const std::string& name) {
  const Case c = Load(name);
  if (c.sablon.empty()) return state.SkipWithError("template not found");
  // Decoding and parsing the field data stay outside the loop, so the time is the merge's alone;
  // BM_WholeMerge repeats the decoding in each iteration.
  const report::AlanVerisi veri = report::AlanVerisi::Ayristir(report::AlanVerisi::BaytlariCoz(c.veri));
  for (auto _ : state) {
    // A fresh object per iteration keeps what one merge records out of the next.
    report::EksikAlanlar eksik;
    benchmark::DoNotOptimize(
        report::DocxBirlestirici::Birlestir(c.sablon, veri, eksik, report::Secenekler{}));
  }
}

void BM_WholeMerge(benchmark::State& state, const std::string& name) {
  const Case c = Load(name);
  if (c.sablon.empty()) return state.SkipWithError("template not found");
  // Encoding is preparation and stays untimed; the loop starts from the base64 text and times its
  // decoding.
  const std::string metin = core::text::EncodeBase64(c.sablon);
  for (auto _ : state) {
    report::EksikAlanlar eksik;
    const std::string paket = report::PdfRapor::Base64Coz(metin);
    benchmark::DoNotOptimize(
        report::PdfRapor::BirlesikPaket(paket, report::AlanVerisi::BaytlariCoz(c.veri), eksik, false));
  }
  // Throughput counts the decoded template's bytes, neither the longer base64 text nor the field
  // data.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.sablon.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_CompatibilityPass, example, std::string("example"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Merge, example, std::string("example"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeMerge, example, std::string("example"))->Unit(benchmark::kMicrosecond);
// Here acceptance_invoice is only the label in the results; the string "fatura" is what sends Load
// to the acceptance folder.
BENCHMARK_CAPTURE(BM_CompatibilityPass, acceptance_invoice, std::string("fatura"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Merge, acceptance_invoice, std::string("fatura"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeMerge, acceptance_invoice, std::string("fatura"))->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
