// Charts of a Word document on their way to the PDF: a generated document
// of paragraphs each holding a direct-path chart (clustered columns with
// value labels, 10 series of 200 points), converted with SaveAsPdf. Each
// chart part's tree is parsed once, and its caches are read in one pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchConversion.h"
#include "BenchPackages.h"

namespace {

using namespace marlune;

std::string ChartPart(int seed) {
  std::string series;
  for (int s = 0; s < 10; ++s) {
    series += "<c:ser><c:idx val=\"" + std::to_string(s) + "\"/><c:order val=\"" + std::to_string(s) +
              "\"/><c:tx><c:v>Series " + std::to_string(s + 1) + "</c:v></c:tx><c:cat><c:strRef><c:strCache>";
    for (int p = 0; p < 200; ++p)
      series += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>C" + std::to_string(p + 1) + "</c:v></c:pt>";
    series += "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache>";
    for (int p = 0; p < 200; ++p)
      series += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>" +
                std::to_string((p * 7 + s * 13 + seed) % 97) + "</c:v></c:pt>";
    series += "</c:numCache></c:numRef></c:val></c:ser>";
  }
  return "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea><c:barChart>"
         "<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/><c:dLbls><c:showVal val=\"1\"/></c:dLbls>" +
         series +
         "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:catAx><c:axId val=\"1\"/></c:catAx><c:valAx>"
         "<c:axId val=\"2\"/><c:majorGridlines/></c:valAx></c:plotArea><c:legend><c:legendPos val=\"b\"/>"
         "</c:legend></c:chart></c:chartSpace>";
}

std::string ChartDocument(int charts) {
  std::string body;
  std::vector<bench::RelatedPart> parts;
  for (int i = 0; i < charts; ++i) {
    const std::string id = "rIdC" + std::to_string(i + 1);
    body += "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"5486400\" cy=\"3200400\"/><wp:docPr id=\"" +
            std::to_string(i + 1) +
            "\" name=\"Chart\"/><a:graphic><a:graphicData "
            "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
            "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"" +
            id + "\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    parts.push_back({"charts/chart" + std::to_string(i + 1) + ".xml", id, "chart",
                     "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", ChartPart(i)});
  }
  return bench::WordPackage(bench::DrawingDocumentXml(body), parts);
}

void BM_DirectColumnCharts(benchmark::State& state) {
  bench::MeasureConversion(state, ChartDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DirectColumnCharts)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
