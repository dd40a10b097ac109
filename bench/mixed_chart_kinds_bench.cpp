// A Word document of 40 direct-path charts of mixed kinds on its way to the
// PDF: in turn clustered columns with value labels, lines with markers and
// value labels, stacked areas, scatter lines, radar series with markers,
// and pies with outside labels and leader lines; 10 series of 200 points
// each, but 20 for the pies, whose outside labels of 200 slices would not
// fit beside the plot and make the chart the placeholder. Converted with
// SaveAsPdf.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchConversion.h"
#include "BenchPackages.h"

namespace {

using namespace marlune;

enum class Kind { Columns, Lines, Areas, Scatter, Radar, Pie };
// Must equal the number of enumerators in Kind, which count up from 0: a larger value would cast
// to a kind without a case and leave the plot empty, a smaller one would drop the last kinds.
constexpr int kKinds = 6;

// With numbers set, the values run from 1 to 97 and depend on point, series and seed: point 10 of
// series 2 with seed 3 gives (70 + 26 + 3) % 97 + 1 = 3. Otherwise the value is the point's
// position from 1, and seed and series have no effect; prefix "C" turns it into category names C1,
// C2 and so on.
std::string Points(const char* prefix, int seed, int series, int count, bool numbers) {
  std::string points;
  for (int p = 0; p < count; ++p) {
    const int value = numbers ? (p * 7 + series * 13 + seed) % 97 + 1 : p + 1;
    points += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>" + prefix + std::to_string(value) + "</c:v></c:pt>";
  }
  return points;
}

std::string Series(int seed, bool scatter, int points = 200) {
  std::string series;
  for (int s = 0; s < 10; ++s) {
    series += "<c:ser><c:idx val=\"" + std::to_string(s) + "\"/><c:order val=\"" + std::to_string(s) +
              "\"/><c:tx><c:v>Series " + std::to_string(s + 1) + "</c:v></c:tx>";
    // Scatter series carry numeric x values 1, 2, 3 and so on in xVal; the other kinds carry the
    // same positions as text categories. Both take their plotted values from the seeded formula.
    if (scatter) {
      series += "<c:xVal><c:numRef><c:numCache>" + Points("", seed, s, points, false) +
                "</c:numCache></c:numRef></c:xVal><c:yVal><c:numRef><c:numCache>" + Points("", seed, s, points, true) +
                "</c:numCache></c:numRef></c:yVal></c:ser>";
    } else {
      series += "<c:cat><c:strRef><c:strCache>" + Points("C", seed, s, points, false) +
                "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache>" + Points("", seed, s, points, true) +
                "</c:numCache></c:numRef></c:val></c:ser>";
    }
  }
  return series;
}

std::string ChartPart(int seed, Kind kind) {
  const std::string valueLabels = "<c:dLbls><c:showVal val=\"1\"/></c:dLbls>";
  // Axis ids 1 and 2 link a chart layer to the axis elements that follow it, so they must match
  // the ids declared there.
  const std::string axisIds = "<c:axId val=\"1\"/><c:axId val=\"2\"/>";
  const std::string valueAxis = "<c:valAx><c:axId val=\"2\"/><c:majorGridlines/></c:valAx>";
  const std::string categoryAxis = "<c:catAx><c:axId val=\"1\"/></c:catAx>";
  std::string plot;
  switch (kind) {
    case Kind::Columns:
      plot = "<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>" + valueLabels +
             Series(seed, false) + axisIds + "</c:barChart>" + categoryAxis + valueAxis;
      break;
    case Kind::Lines:
      plot = "<c:lineChart><c:grouping val=\"standard\"/>" + valueLabels + Series(seed, false) +
             "<c:marker val=\"1\"/>" + axisIds + "</c:lineChart>" + categoryAxis + valueAxis;
      break;
    case Kind::Areas:
      plot = "<c:areaChart><c:grouping val=\"stacked\"/>" + Series(seed, false) + axisIds + "</c:areaChart>" +
             categoryAxis + valueAxis;
      break;
    case Kind::Scatter:
      // Both axes are value axes here because the x values are numbers; id 1 therefore belongs to
      // a valAx instead of the shared category axis.
      plot = "<c:scatterChart><c:scatterStyle val=\"lineMarker\"/>" + Series(seed, true) + axisIds +
             "</c:scatterChart><c:valAx><c:axId val=\"1\"/></c:valAx>" + valueAxis;
      break;
    case Kind::Radar:
      plot = "<c:radarChart><c:radarStyle val=\"marker\"/>" + valueLabels + Series(seed, false) + axisIds +
             "</c:radarChart><c:catAx><c:axId val=\"1\"/><c:majorGridlines/></c:catAx>" + valueAxis;
      break;
    case Kind::Pie:
      // The count of 20 overrides the default of 200 points, and the labels are set once for the
      // whole chart, after its series. A pie names no axes.
      plot = "<c:pieChart><c:varyColors val=\"1\"/>" + Series(seed, false, 20) +
             "<c:dLbls><c:dLblPos val=\"outEnd\"/><c:showVal val=\"1\"/><c:showLeaderLines val=\"1\"/>"
             "</c:dLbls><c:firstSliceAng val=\"30\"/></c:pieChart>";
      break;
  }
  return "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea>" +
         plot + "</c:plotArea><c:legend><c:legendPos val=\"b\"/></c:legend></c:chart></c:chartSpace>";
}

void BM_DirectMixedKindCharts(benchmark::State& state) {
  std::vector<std::string> parts;
  // The index is both seed and kind: 40 charts give seven each of the first four kinds and six
  // radars and pies. Charts of one kind still differ, since their seeds shift the values.
  for (int i = 0; i < state.range(0); ++i) parts.push_back(ChartPart(i, static_cast<Kind>(i % kKinds)));
  bench::MeasureConversion(state, bench::InlineChartDocument(parts));
}
BENCHMARK(BM_DirectMixedKindCharts)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
