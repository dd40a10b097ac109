// Pie, doughnut and radar charts of a Word document on their way to the PDF:
// a generated document of paragraphs each holding one direct-path chart in
// turn a pie of 12 slices with outside labels and leader lines, a doughnut
// of 10 rings of 200 points with value labels, and a radar of 10 series of
// 200 points with markers and value labels, converted with SaveAsPdf.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchConversion.h"
#include "BenchPackages.h"

namespace {

using namespace marlune;

std::string Series(int index, int points, int seed) {
  std::string series = "<c:ser><c:idx val=\"" + std::to_string(index) + "\"/><c:order val=\"" +
                       std::to_string(index) + "\"/><c:tx><c:v>Series " + std::to_string(index + 1) +
                       "</c:v></c:tx><c:cat><c:strRef><c:strCache>";
  for (int p = 0; p < points; ++p)
    series += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>C" + std::to_string(p + 1) + "</c:v></c:pt>";
  series += "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache>";
  for (int p = 0; p < points; ++p)
    series += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>" + std::to_string((p * 7 + index * 13 + seed) % 97 + 1) +
              "</c:v></c:pt>";
  return series + "</c:numCache></c:numRef></c:val></c:ser>";
}

std::string ChartPart(int seed) {
  std::string layer;
  switch (seed % 3) {
    case 0:
      layer = "<c:pieChart><c:varyColors val=\"1\"/>" + Series(0, 12, seed) +
              "<c:dLbls><c:dLblPos val=\"outEnd\"/><c:showVal val=\"1\"/><c:showLeaderLines val=\"1\"/>"
              "</c:dLbls><c:firstSliceAng val=\"30\"/></c:pieChart>";
      break;
    case 1:
      layer = "<c:doughnutChart><c:varyColors val=\"1\"/>";
      for (int s = 0; s < 10; ++s) layer += Series(s, 200, seed);
      layer += "<c:dLbls><c:showVal val=\"1\"/></c:dLbls><c:holeSize val=\"40\"/></c:doughnutChart>";
      break;
    default:
      layer = "<c:radarChart><c:radarStyle val=\"marker\"/><c:dLbls><c:showVal val=\"1\"/></c:dLbls>";
      for (int s = 0; s < 10; ++s) layer += Series(s, 200, seed);
      layer +=
          "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:radarChart><c:catAx><c:axId val=\"1\"/><c:majorGridlines/>"
          "</c:catAx><c:valAx><c:axId val=\"2\"/><c:majorGridlines/></c:valAx>";
      break;
  }
  return "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea>" +
         layer + "</c:plotArea><c:legend><c:legendPos val=\"r\"/></c:legend></c:chart></c:chartSpace>";
}

std::string ChartDocument(int charts) {
  std::vector<std::string> parts;
  for (int i = 0; i < charts; ++i) parts.push_back(ChartPart(i));
  return bench::InlineChartDocument(parts);
}

void BM_DirectRadialCharts(benchmark::State& state) {
  bench::MeasureConversion(state, ChartDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DirectRadialCharts)->Arg(9)->Arg(39)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
