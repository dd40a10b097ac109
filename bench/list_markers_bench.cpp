// The list markers of a whole document as a conversion builds them once: the
// stories, one numbering catalog with memos and every paragraph's marker, over
// a corpus business plan whose 169 list paragraphs are numbered through their
// paragraph styles. The counter gives the number of markers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchInputs.h"
#include "core/io/MemoryStream.h"
#include "word/lists/WordListScopes.h"
#include "word/lists/WordResolvedListMarkers.h"
#include "word/package/WordDocument.h"

namespace {

using namespace marlune;

void BuildResolvedListMarkersOfBusinessPlan(benchmark::State& state) {
  const std::string bytes = bench::ReadFile(bench::SharedDir() / "corpus" / "docx" /
                                            "openxml-sdk__Business_Plan_for_a_Startup_Business_July.docx");
  if (bytes.empty()) return state.SkipWithError("the shared corpus is missing");
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const auto document = word::WordDocument::Load(&stream);
  std::size_t markers = 0;
  for (auto _ : state) {
    const word::ListNumberingCatalogScope catalog = word::WordDocumentTraversal::UseListNumberingCatalog(*document);
    const auto built = word::WordDocumentTraversal::BuildResolvedListMarkers(
        *document, word::WordDocumentTraversal::EnumerateListStories(*document), {});
    markers = built.size();
    benchmark::DoNotOptimize(markers);
  }
  state.counters["markers"] = static_cast<double>(markers);
}

}  // namespace

BENCHMARK(BuildResolvedListMarkersOfBusinessPlan)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
