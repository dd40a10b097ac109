// Lists on the whole road a host takes: a contract of 50 clauses ("MADDE n –"
// with a space suffix, written in front of the clause text) of 8 numbered
// sub-clauses each ("n.m.", a PDF list), about 450 list paragraphs on two
// levels, from base64 template and JSON data through QuvoPdfOlustur into a
// PDF file. The counter gives the size of the file written.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "BenchExport.h"
#include "BenchPackages.h"
#include "core/text/Base64.h"
#include "support/PackageBuilder.h"

namespace {

const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string Item(int level, const std::string& text) {
  return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
         "\"/><w:numId w:val=\"1\"/></w:numPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:t>" + text +
         "</w:t></w:r></w:p>";
}

std::string Contract() {
  std::string body;
  const std::string clause =
      "Taraflar, işbu maddede yazılı yükümlülükleri sözleşme süresi boyunca eksiksiz yerine getirmeyi, "
      "değişiklikleri yazılı olarak bildirmeyi ve bildirimleri tebligat adreslerine yapmayı kabul eder.";
  for (int c = 1; c <= 50; ++c) {
    body += Item(0, "HÜKÜM " + std::to_string(c));
    for (int s = 1; s <= 8; ++s) body += Item(1, clause);
  }
  const std::string document =
      "<w:document xmlns:w=\"" + kW + "\"><w:body>" + body +
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" "
      "w:right=\"1417\" w:bottom=\"1417\" w:left=\"1417\"/></w:sectPr></w:body></w:document>";
  const std::string numbering =
      "<w:numbering xmlns:w=\"" + kW +
      "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
      "w:val=\"decimal\"/><w:suff w:val=\"space\"/><w:lvlText w:val=\"MADDE %1 \xE2\x80\x93\"/><w:pPr><w:ind "
      "w:left=\"0\" w:firstLine=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr></w:lvl><w:lvl w:ilvl=\"1\"><w:start "
      "w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.%2.\"/><w:pPr><w:ind w:left=\"567\" "
      "w:hanging=\"567\"/></w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
      "w:val=\"0\"/></w:num></w:numbering>";
  return marlune::bench::WordPackage(document, {{"numbering.xml", "rId2", "numbering", "", numbering}});
}

void ExportContractWithClauses(benchmark::State& state) {
  marlune::bench::MeasureExportToFile(state, marlune::core::text::EncodeBase64(Contract()), "{}",
                                      "marlune-list-bench.pdf");
}

}  // namespace

BENCHMARK(ExportContractWithClauses)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
