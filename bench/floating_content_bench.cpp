// Pages of text around floating content, converted and saved in process:
// every page holds a paragraph beside a square-wrapped anchored picture and
// a floating table (w:tblpPr) with more text beside it. The time must grow
// linearly with the pages: the exclusions of a page are gathered once per
// paragraph wrap, and a paragraph measured and then placed at one spot is
// wrapped around them once.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchConversion.h"
#include "BenchPackages.h"

namespace {

using namespace marlune;

// A 144 x 72 pt picture at the margin and its paragraph's top, the text
// wrapping on both sides 9 pt away.
std::string WrappedPicture(int id) {
  const std::string number = std::to_string(id);
  return "<w:r><w:drawing><wp:anchor distT=\"114300\" distB=\"114300\" distL=\"114300\" distR=\"114300\" "
         "simplePos=\"0\" relativeHeight=\"3\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
         "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"margin\">"
         "<wp:posOffset>0</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\">"
         "<wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent cx=\"1828800\" cy=\"914400\"/>"
         "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapSquare wrapText=\"bothSides\"/>"
         "<wp:docPr id=\"" +
         number +
         "\" name=\"p\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr>"
         "<pic:cNvPr id=\"" +
         number +
         "\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage\"/>"
         "</pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

// A two-column table of three rows right-aligned in the margins, 10 pt
// below where it begins in the flow.
std::string FloatingTable(int page) {
  std::string rows;
  for (int row = 0; row < 3; ++row) {
    rows += "<w:tr>";
    for (int column = 0; column < 2; ++column)
      rows += "<w:tc><w:tcPr><w:tcW w:w=\"1800\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>Sayfa " +
              std::to_string(page) + " / " + std::to_string(row * 2 + column) + "</w:t></w:r></w:p></w:tc>";
    rows += "</w:tr>";
  }
  return "<w:tbl><w:tblPr><w:tblpPr w:leftFromText=\"180\" w:rightFromText=\"180\" w:vertAnchor=\"text\" "
         "w:horzAnchor=\"margin\" w:tblpXSpec=\"right\" w:tblpY=\"200\"/><w:tblW w:w=\"3600\" "
         "w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"1800\"/><w:gridCol "
         "w:w=\"1800\"/></w:tblGrid>" +
         rows + "</w:tbl>";
}

std::string Text(int words) {
  std::string text;
  for (int i = 0; i < words; ++i) text += "metin" + std::to_string(i % 13) + " ";
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string FloatingDocument(int pages) {
  std::string body;
  for (int page = 0; page < pages; ++page) {
    body += "<w:p>" + WrappedPicture(page + 1) + Text(160) + "</w:p>" + FloatingTable(page + 1) + "<w:p>" +
            Text(140) + "</w:p><w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  }
  body +=
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\"/></w:sectPr>";
  return bench::WordPackage(bench::DrawingDocumentXml(body),
                            {{"media/image1.png", "rIdImage", "image", "", bench::SteppedPng(7)}});
}

void ConvertFloatingContentPages(benchmark::State& state) {
  bench::MeasureConversion(state, FloatingDocument(static_cast<int>(state.range(0))));
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(ConvertFloatingContentPages)
    ->Arg(20)
    ->Arg(80)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
