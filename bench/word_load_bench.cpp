// Loading a package into a WordDocument and walking its sections: the two
// largest corpus files and the merged example invoice. The counters say how
// many parts the load inflated out of how many the package holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchInputs.h"
#include "core/io/MemoryStream.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "word/package/WordDocument.h"
#include "word/package/WordZipPackage.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"

namespace {

using namespace marlune;
using bench::ReadFile;
using bench::SharedDir;

std::string MergedExample() {
  const std::filesystem::path dir = MARLUNE_EXAMPLES_DIR;
  const std::string sablon = ReadFile(dir / "fatura.docx");
  const std::string veri = ReadFile(dir / "fatura.json");
  // An empty result tells the benchmark to skip, so a missing template does not reach the merge.
  if (sablon.empty()) return {};
  report::EksikAlanlar eksik;
  return report::PdfRapor::BirlesikPaket(sablon, report::AlanVerisi::BaytlariCoz(veri), eksik, false);
}

// The sum mixes lengths, enum values, counts and flags and means nothing as a number. It ties the
// result to every property read, so that the reads cannot be optimised away.
std::int64_t WalkSections(word::WordDocument& document) {
  std::int64_t sum = 0;
  for (const auto& section : document.Sections()) {
    if (const auto width = section->PageSizes().Width()) sum += width->Emu();
    sum += section->Margins().Top()->Emu() + section->Margins().Left()->Emu();
    sum += static_cast<std::int64_t>(section->PageSizes().PageSize().value_or(word::WordPageSize::Unknown));
    sum += section->PageSetup().DifferentFirstPage() ? 1 : 0;
    sum += static_cast<std::int64_t>(section->BodyElements().size());
    sum += section->ResolveHeader("default") != nullptr ? 1 : 0;
  }
  return sum;
}

// The name "example" selects the merged invoice; any other is taken as a corpus file without its
// extension, so "poi__stress004" reads poi__stress004.docx. The merge or read is done once, before
// timing starts.
void BM_LoadAndWalkSections(benchmark::State& state, const std::string& which) {
  const std::string bytes =
      which == "example" ? MergedExample() : ReadFile(SharedDir() / "corpus" / "docx" / (which + ".docx"));
  if (bytes.empty()) return state.SkipWithError("input not found");
  double inflated = 0;
  double parts = 0;
  for (auto _ : state) {
    // Copying the bytes into a fresh stream is part of every timed iteration, as is the Dispose at
    // its end.
    core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    auto document = word::WordDocument::Load(&stream);
    benchmark::DoNotOptimize(WalkSections(*document));
    // Read after the walk and before Dispose, so a part first inflated while walking the sections
    // counts as well. Without an own package the figure keeps its earlier value, 0 at the start.
    if (const word::WordZipPackage* own = document->OwnPackage()) inflated = own->InflateCount();
    parts = static_cast<double>(document->Package().Parts().size());
    document->Dispose();
  }
  state.counters["parts"] = parts;
  state.counters["inflated"] = inflated;
  // The byte rate refers to the size of the package as stored, not to the inflated size of its
  // parts.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadAndWalkSections, stress004, std::string("poi__stress004"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndWalkSections, Complex01, std::string("openxml-sdk__Complex01"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndWalkSections, merged_example, std::string("example"))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
