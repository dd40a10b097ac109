// The shared chart reader on its two hot paths: a combination chart of the
// aggregate maximum (10 series of 10,000 points, columns and a line) read
// into a snapshot, and the hidden-cell test of a column chart whose embedded
// workbook is 8 MB of one 200,000-row sheet (read once, bounded, inspected,
// and refused for its oversized sheet before anything parses it).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchPackages.h"
#include "charts/read/workbook/OfficeOpenXmlChartSourceVisibility.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "support/PackageBuilder.h"
#include "word/drawings/WordChart.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace {

using namespace marlune;
namespace ox = core::ooxml;

// Generates OOXML packages as strings and times two calls of the chart code on them. The first
// benchmark loads a Word document, finds the chart by its place in the body and takes a snapshot
// on each pass. The second opens a bare package and asks about the source cells behind its chart
// part. Generating, loading and looking up come before the loops, and both benchmarks put the
// answer of the last pass in a counter, so a changed answer shows beside the time.
const std::string kChartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";

// Writes the categories and values as caches with no c:f formula, so the series names no worksheet
// cells. The index becomes c:idx, c:order and the name, so it must be unique across the whole
// chart and not just within one layer. The a prefix has to be declared by the element that
// receives the result.
std::string Series(int index, int points) {
  std::string xml =
      "<c:ser><c:idx val=\"" + std::to_string(index) + "\"/><c:order val=\"" + std::to_string(index) +
      "\"/><c:tx><c:v>S" + std::to_string(index) +
      "</c:v></c:tx><c:spPr><a:solidFill><a:srgbClr val=\"4472C4\"/></a:solidFill><a:ln><a:solidFill>"
      "<a:srgbClr val=\"4472C4\"/></a:solidFill></a:ln></c:spPr><c:marker><c:symbol val=\"none\"/>"
      "</c:marker><c:cat><c:strRef><c:strCache><c:ptCount val=\"" +
      std::to_string(points) + "\"/>";
  for (int p = 0; p < points; ++p)
    xml += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>C" + std::to_string(p) + "</c:v></c:pt>";
  xml += "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache><c:ptCount val=\"" +
         std::to_string(points) + "\"/>";
  // The values lie between 0 and 96: series 3 at point 14 gives 98 + 3 = 101, written as 4.
  for (int p = 0; p < points; ++p)
    xml += "<c:pt idx=\"" + std::to_string(p) + "\"><c:v>" + std::to_string((p * 7 + index) % 97) +
           "</c:v></c:pt>";
  return xml + "</c:numCache></c:numRef></c:val></c:ser>";
}

// The columns take the indexes 0 to 8 and the line takes 9, so none repeats. Both layers name the
// axes 1 and 2 and so share one pair. Ten series of 10,000 points make 100,000 values and as many
// category names for one snapshot.
std::string CombinationChart() {
  std::string columns;
  for (int s = 0; s < 9; ++s) columns += Series(s, 10'000);
  return "<c:chartSpace xmlns:c=\"" + kChartNs +
         "\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea><c:barChart>"
         "<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>" +
         columns +
         "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:lineChart><c:grouping val=\"standard\"/>" +
         Series(9, 10'000) +
         "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:lineChart><c:catAx><c:axId val=\"1\"/><c:axPos "
         "val=\"b\"/>"
         "<c:crossAx val=\"2\"/></c:catAx><c:valAx><c:axId val=\"2\"/><c:axPos val=\"l\"/><c:crossAx "
         "val=\"1\"/>"
         "</c:valAx></c:plotArea><c:legend><c:legendPos val=\"b\"/></c:legend></c:chart></c:chartSpace>";
}

// Defines just two scheme colours and two fonts. The series state their colours as RGB values, so
// none of them needs an accent colour from here.
std::string Theme() {
  return "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "name=\"t\"><a:themeElements>"
         "<a:clrScheme name=\"c\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr "
         "val=\"FFFFFF\"/></a:lt1>"
         "</a:clrScheme><a:fontScheme name=\"f\"><a:majorFont><a:latin typeface=\"Calibri "
         "Light\"/></a:majorFont>"
         "<a:minorFont><a:latin "
         "typeface=\"Calibri\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>";
}

// The r:id in the body and the id of the chart part must both be rIdC1, or the drawing points at
// nothing. The extent of 5486400 by 3200400 EMU is 432 by 252 points, at 12,700 EMU to the point.
std::string ChartDocument(const std::string& chart) {
  const std::string body =
      "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"5486400\" cy=\"3200400\"/><wp:docPr id=\"1\" "
      "name=\"Chart\"/>"
      "<a:graphic><a:graphicData uri=\"" +
      kChartNs + "\"><c:chart xmlns:c=\"" + kChartNs +
      "\" r:id=\"rIdC1\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
  return bench::WordPackage(bench::DrawingDocumentXml(body),
                            {{"charts/chart1.xml", "rIdC1", "chart",
                              "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", chart},
                             {"theme/theme1.xml", "rIdT1", "theme",
                              "application/vnd.openxmlformats-officedocument.theme+xml", Theme()}});
}

void BM_CombinationChartSnapshot(benchmark::State& state) {
  const std::string bytes = ChartDocument(CombinationChart());
  // The document receives a pointer to this stream. Declared first, the stream is destroyed last
  // and outlives the document.
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto document = word::WordDocument::Load(&stream, nullptr);
  // The lookup goes by position, first paragraph and first run, so anything ChartDocument puts
  // ahead of the drawing would lead it to the wrong run.
  const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
  const auto chart =
      word::WordParagraph::ForRun(*document, paragraph, ox::FirstChild(paragraph, ox::names::w::r)).Chart();
  bool read = false;
  for (auto _ : state) {
    // An empty optional on each pass keeps the previous snapshot from passing for a new one.
    // Destroying the snapshot falls inside the timed loop as well.
    std::optional<charts::OfficeChartSnapshot> snapshot;
    read = chart->TryGetOfficeSnapshot(snapshot);
    benchmark::DoNotOptimize(snapshot);
  }
  state.counters["read"] = read;
}
BENCHMARK(BM_CombinationChartSnapshot)->Unit(benchmark::kMillisecond);

std::string LargeWorkbook() {
  std::string rows;
  // The size bound ends this loop before the row bound does. A row takes 36 characters plus three
  // times the digits of its number, so row 7 takes 39 and row 100000 takes 54. The size is tested
  // before a row is added, and the loop ends after row 152,469 with 7,900,011 characters.
  for (int r = 1; r <= 200'000 && rows.size() < 7'900'000; ++r)
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
            std::to_string(r) + "</v></c></row>";
  return testsupport::BuildPackage({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
  });
}

// The chart reaches its workbook in steps that must agree: c:externalData names rId1, the
// relationships of chart.xml map rId1 to book.xlsx, and the package holds a part of that name. The
// formula and plotVisOnly give the test source cells to ask about. A break in this chain would
// change what is timed, which the refused counter may reveal.
void BM_HiddenCellTestOfALargeWorkbook(benchmark::State& state) {
  const std::string chart =
      "<c:chartSpace xmlns:c=\"" + kChartNs +
      "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<c:chart><c:plotArea><c:barChart><c:ser><c:val><c:numRef><c:f>Sheet1!$A$1:$A$9</c:f>"
      "</c:numRef></c:val></c:ser></c:barChart></c:plotArea><c:plotVisOnly val=\"1\"/></c:chart>"
      "<c:externalData r:id=\"rId1\"/></c:chartSpace>";
  const std::string bytes = testsupport::BuildPackage({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
       "Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
       "Extension=\"xlsx\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\"/><Override "
       "PartName=\"/chart.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/>"
       "</Types>"},
      {"chart.xml", chart},
      {"_rels/chart.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/package\" "
       "Target=\"book.xlsx\"/></Relationships>"},
      {"book.xlsx", LargeWorkbook()},
  });
  ox::Package package(ox::FallbackZipStore::Open({bytes.begin(), bytes.end()}, true));
  ox::Part& part = *package.FindPart("chart.xml");
  const pugi::xml_node element = ox::FirstChild(part.Root(), ox::QName{"c:chart"});
  bool refused = false;
  for (auto _ : state) {
    refused =
        charts::read::OfficeOpenXmlChartSourceVisibility::HasUnsupportedBubbleSourceVisibility(part, element);
    benchmark::DoNotOptimize(refused);
  }
  state.counters["refused"] = refused;
  // The workbook is read here for its size after the loop, so this read adds nothing to the
  // measured time.
  state.counters["workbookBytes"] = static_cast<double>(package.FindPart("book.xlsx")->ReadBytes().size());
}
BENCHMARK(BM_HiddenCellTestOfALargeWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
