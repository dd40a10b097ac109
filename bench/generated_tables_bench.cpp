// Tables generated from JSON field values: a table value of 1,000 and
// 10,000 rows of four columns (header, totals, a title and a labelled
// value) placed beside its token's paragraph alone, and merged and
// converted through QuvoPdfOlustur into a PDF file. Ten times the rows may
// take about ten times as long. The placement runs on a trimmed heap each
// time: the allocator keeps the freed memory of 1,000 rows for the next
// iteration but gives that of 10,000 back, and the page faults of fresh
// memory would otherwise count at one size only.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "BenchExport.h"
#include "core/text/Base64.h"
#include "core/xml/XmlPart.h"
#include "report/TabloAlani.h"
#include "report/json/JsonReader.h"
#include "report/json/JsonValue.h"
#include "support/PackageBuilder.h"

namespace {

namespace ta = marlune::report::TabloAlani;

std::string TableJson(int rows) {
  std::string json =
      R"({"Kazanc": {"kazanclar": {"title": "Kazançlar", "columns": ["Açıklama", "Gün", "Oran", "Tutar"], "rows": [)";
  for (int r = 0; r < rows; ++r) {
    if (r > 0) json += ',';
    json += "[\"Kalem " + std::to_string(r) + "\", \"" + std::to_string(r % 31) + "\", \"%" +
            std::to_string(r % 20) + "\", \"" + std::to_string(r) + ".500,00 TL\"]";
  }
  return json + R"(], "totals": [["Toplam", "", "", "1.000.000,00 TL"]]}, "net_odeme": "45.000,00"}})";
}

const std::string kBody = "<w:p><w:r><w:rPr><w:sz w:val=\"20\"/></w:rPr><w:t>[Kazanc]</w:t></w:r></w:p>";

void PlaceTables(benchmark::State& state) {
  const auto data = marlune::report::JsonReader::Read(TableJson(static_cast<int>(state.range(0))));
  const std::vector<ta::TabloOgesi> items =
      ta::Listele(std::shared_ptr<const marlune::report::JsonValue>(data, &data->Members().front().value));
  for (auto _ : state) {
    state.PauseTiming();
    // Every placement starts from the memory a fresh process has: what the
    // last one freed goes back to the system, as it does at the larger
    // sizes anyway, so that each size pays for the pages it touches.
    malloc_trim(0);
    marlune::core::xml::XmlPart part =
        marlune::core::xml::XmlPart::Parse(marlune::testsupport::DocumentXml(kBody));
    const pugi::xml_node body = part.Root().first_child();
    const pugi::xml_node paragraph = body.first_child();
    state.ResumeTiming();
    ta::Yerlestir(paragraph, items, 9070, paragraph.first_child().first_child());
    benchmark::DoNotOptimize(body.last_child());
  }
  state.counters["per_1000_rows"] =
      benchmark::Counter(static_cast<double>(state.range(0)) / 1000.0,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ExportGeneratedTable(benchmark::State& state) {
  const std::string base64 = marlune::core::text::EncodeBase64(
      marlune::testsupport::MinimalDocx(marlune::testsupport::DocumentXml(kBody)));
  const std::string data = TableJson(static_cast<int>(state.range(0)));
  marlune::bench::MeasureExportToFile(state, base64, data, "marlune-generated-table-bench.pdf");
}

}  // namespace

BENCHMARK(PlaceTables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportGeneratedTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
