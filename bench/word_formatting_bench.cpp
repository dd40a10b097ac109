// Resolving the effective run formatting (shading, highlight, colour) of every
// run of the largest corpus documents, with and without the conversion scope
// that caches style chains and table structures. The rate is runs per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/sections/WordSection.h"

namespace {

using namespace marlune;
using bench::ReadFile;
using bench::SharedDir;
namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Every run-level facade of the body, tables and text boxes included.
std::vector<word::WordParagraph> AllRuns(word::WordDocument& document) {
  std::vector<word::WordParagraph> runs;
  // The callback answers true for paragraphs too, so the walk goes on below them and reaches
  // paragraphs nested in text boxes. The runs of every paragraph land in one list.
  ox::WalkDescendants(document.BodyRoot(), [&](pugi::xml_node node) {
    if (ox::Is(node, names::w::p)) word::WordSection::AppendParagraphToWordParagraphs(document, node, runs);
    return true;
  });
  return runs;
}

// Each lookup that finds a value adds one, so a run counts for 0 to 3: one with shading and a
// colour but no highlight adds 2. The sum gives the caller a result for DoNotOptimize, which keeps
// the lookups from being dropped.
std::size_t Resolve(const std::vector<word::WordParagraph>& runs) {
  std::size_t painted = 0;
  for (const word::WordParagraph& run : runs) {
    painted += word::WordRunFormatting::ResolveRunShadingFillColorHex(run).has_value();
    painted += word::WordRunFormatting::ResolveRunHighlight(run, std::nullopt).has_value();
    // A run with no w:color in its own w:rPr yields a null node, which tests false, so the third
    // lookup is left out for it.
    if (pugi::xml_node color = ox::FirstChild(ox::FirstChild(run.Run(), names::w::rPr), names::w::color)) {
      painted += word::WordRunFormatting::ResolveColorHex(color, run.Document()).has_value();
    }
  }
  return painted;
}

void BM_ResolveRunFormatting(benchmark::State& state, const std::string& file, bool scoped) {
  const std::string bytes = ReadFile(SharedDir() / "corpus" / "docx" / file);
  if (bytes.empty()) {
    state.SkipWithError("corpus file missing (set MARLUNE_SHARED_DIR)");
    return;
  }
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  // Loading and collecting stay outside the timed loop, so the figure covers resolution alone. The
  // runs refer back to the document, which must outlive them.
  std::unique_ptr<word::WordDocument> document = word::WordDocument::Load(&stream);
  const std::vector<word::WordParagraph> runs = AllRuns(*document);
  for (auto _ : state) {
    if (scoped) {
      // Opened inside the loop, so each iteration also pays for the start and end of its scope. It
      // needs a name: an unnamed temporary would be destroyed before Resolve runs.
      auto scope = word::WordRunFormatting::BeginConversionScope();
      benchmark::DoNotOptimize(Resolve(runs));
    } else {
      benchmark::DoNotOptimize(Resolve(runs));
    }
  }
  state.counters["runs"] = static_cast<double>(runs.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(runs.size()));
}

BENCHMARK_CAPTURE(BM_ResolveRunFormatting, Complex01_scoped, std::string("openxml-sdk__Complex01.docx"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResolveRunFormatting, Complex01_unscoped, std::string("openxml-sdk__Complex01.docx"),
                  false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResolveRunFormatting, stress004_scoped, std::string("poi__stress004.docx"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResolveRunFormatting, stress004_unscoped, std::string("poi__stress004.docx"), false)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
