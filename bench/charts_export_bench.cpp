// Charts of a Word document on their way to the PDF: a generated document
// of paragraphs each holding a direct-path chart of 10 series of 200 points
// (clustered columns with value labels, or in turn lines with markers and
// value labels, stacked areas and scatter lines), converted with SaveAsPdf.
// Each chart part's tree is parsed once, and its caches are read in one pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchConversion.h"
#include "BenchPackages.h"

namespace {

using namespace marlune;

// Generates a Word document with one chart part per paragraph and times its conversion.
// ChartDocument writes the body and the list of parts side by side and gets each part's XML from
// ChartPart. The order of these enumerators matters, because ChartDocument picks the mixed kinds
// by number.
enum class Layer { Columns, Lines, Areas, Scatter };

// The seed is added to every value before the remainder, so charts with neighbouring seeds hold
// different data: seed 2, series 1, point 13 gives 91 + 13 + 2 = 106, written as 9. Scatter series
// need numbers on both axes, so their x values are 1 to 200 where the other kinds have the names
// C1 to C200.
std::string ChartPart(int seed, Layer layer) {
  const bool scatter = layer == Layer::Scatter;
  std::string series;
  for (int s = 0; s < 10; ++s) {
    series += "<c:ser><c:idx val=\"" + std::to_string(s) + "\"/><c:order val=\"" + std::to_string(s) +
              "\"/><c:tx><c:v>Series " + std::to_string(s + 1) + "</c:v></c:tx>";
    series += scatter ? "<c:xVal><c:numRef><c:numCache>" : "<c:cat><c:strRef><c:strCache>";
    for (int p = 0; p < 200; ++p) {
      series += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>" + (scatter ? "" : "C") +
                std::to_string(p + 1) + "</c:v></c:pt>";
    }
    series += scatter ? "</c:numCache></c:numRef></c:xVal><c:yVal><c:numRef><c:numCache>"
                      : "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache>";
    for (int p = 0; p < 200; ++p)
      series += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>" +
                std::to_string((p * 7 + s * 13 + seed) % 97) + "</c:v></c:pt>";
    series +=
        scatter ? "</c:numCache></c:numRef></c:yVal></c:ser>" : "</c:numCache></c:numRef></c:val></c:ser>";
  }
  // Used by the column and line layers alone, where it asks for 10 * 200 = 2,000 value labels per
  // chart.
  const char* labels = "<c:dLbls><c:showVal val=\"1\"/></c:dLbls>";
  std::string open;
  std::string close;
  switch (layer) {
    case Layer::Columns:
      open = std::string("<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>") + labels;
      close = "</c:barChart>";
      break;
    case Layer::Lines:
      open = std::string("<c:lineChart><c:grouping val=\"standard\"/>") + labels;
      close = "<c:marker val=\"1\"/></c:lineChart>";
      break;
    case Layer::Areas:
      open = "<c:areaChart><c:grouping val=\"stacked\"/>";
      close = "</c:areaChart>";
      break;
    case Layer::Scatter:
      open = "<c:scatterChart><c:scatterStyle val=\"lineMarker\"/>";
      close = "</c:scatterChart>";
      break;
  }
  // The axis ids go in front of the closing tag so that they land inside the layer element, and
  // they must match the axes 1 and 2 written below.
  close = "<c:axId val=\"1\"/><c:axId val=\"2\"/>" + close;
  // A scatter layer has numeric x values, so its axis 1 is a value axis instead of a category
  // axis.
  const std::string firstAxis =
      scatter ? "<c:valAx><c:axId val=\"1\"/></c:valAx>" : "<c:catAx><c:axId val=\"1\"/></c:catAx>";
  return "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea>" +
         open + series + close + firstAxis +
         "<c:valAx><c:axId val=\"2\"/><c:majorGridlines/></c:valAx></c:plotArea><c:legend><c:legendPos "
         "val=\"b\"/></c:legend></c:chart></c:chartSpace>";
}

std::string ChartDocument(int charts, bool mixedKinds) {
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
    // The id has to equal the r:id written into the body above, which ties paragraph i to its own
    // part. With mixed kinds, 1 + i % 3 gives lines, areas and scatter in turn and skips Columns,
    // which is 0.
    parts.push_back({"charts/chart" + std::to_string(i + 1) + ".xml", id, "chart",
                     "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
                     ChartPart(i, mixedKinds ? static_cast<Layer>(1 + i % 3) : Layer::Columns)});
  }
  return bench::WordPackage(bench::DrawingDocumentXml(body), parts);
}

void BM_DirectColumnCharts(benchmark::State& state) {
  // The package is complete before MeasureConversion is entered, so generating it stays out of the
  // conversion loop.
  bench::MeasureConversion(state, ChartDocument(static_cast<int>(state.range(0)), false));
}
BENCHMARK(BM_DirectColumnCharts)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_DirectLineAreaScatterCharts(benchmark::State& state) {
  bench::MeasureConversion(state, ChartDocument(static_cast<int>(state.range(0)), true));
}
// Twelve is a multiple of three, so the document holds four charts of each mixed kind.
BENCHMARK(BM_DirectLineAreaScatterCharts)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
