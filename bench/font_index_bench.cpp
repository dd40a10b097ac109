// The system font metadata index: a cold build reads the name table of every
// installed font file (the operating system's file cache is warm after the
// first run, so this measures our own work plus the system calls), capped at
// four workers; a warm lookup answers from the built index alone, for a key
// that name tables carry and for one that falls back to the file-name prefix
// scan. Choosing a family's faces reads its candidate files and parses the
// chosen programs. A family lookup is free once cached; a key beyond the
// 32 cached ones reads its candidate files again on every call, but parses
// none of them again while their bytes stay the same.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/discovery/SystemFontFaceSelection.h"
#include "core/fonts/discovery/SystemFontFileEnumeration.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"

namespace {

using namespace marlune::core::fonts;

void BM_ColdIndexBuild(benchmark::State& state) {
  const std::vector<std::filesystem::path> roots = GetSystemFontRoots();
  std::size_t files = 0;
  for (auto _ : state) {
    const SystemFontMetadataIndex index = SystemFontMetadataIndex::Build(roots);
    files = index.Paths().size();
    benchmark::DoNotOptimize(files);
  }
  state.counters["files"] = static_cast<double>(files);
  state.counters["workers"] = SystemFontMetadataIndex::BuildWorkerCount();
}
BENCHMARK(BM_ColdIndexBuild)->Unit(benchmark::kMillisecond);

void BM_WarmLookupByName(benchmark::State& state) {
  const SystemFontMetadataIndex& index = SystemFontMetadataIndex::Shared();
  for (auto _ : state) benchmark::DoNotOptimize(index.Find("liberationsans"));
}
BENCHMARK(BM_WarmLookupByName);

void BM_WarmLookupByFileNamePrefix(benchmark::State& state) {
  const SystemFontMetadataIndex& index = SystemFontMetadataIndex::Shared();
  for (auto _ : state) benchmark::DoNotOptimize(index.Find("timesnewroman"));
}
BENCHMARK(BM_WarmLookupByFileNamePrefix);

void BM_FaceSelection(benchmark::State& state) {
  const std::vector<std::filesystem::path> files = SystemFontMetadataIndex::Shared().Find("liberationsans");
  for (auto _ : state) benchmark::DoNotOptimize(TryFromSystemFontFiles("Liberation Sans", files));
}
BENCHMARK(BM_FaceSelection)->Unit(benchmark::kMillisecond);

void BM_CachedFamilyLookup(benchmark::State& state) {
  PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  for (auto _ : state) benchmark::DoNotOptimize(PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans"));
}
BENCHMARK(BM_CachedFamilyLookup);

void BM_FamilyLookupBeyondTheCache(benchmark::State& state) {
  for (int i = 0; i < 32; ++i)
    PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans", "Fill" + std::to_string(i));
  for (auto _ : state)
    benchmark::DoNotOptimize(PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans", "Uncached"));
}
BENCHMARK(BM_FamilyLookupBeyondTheCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
