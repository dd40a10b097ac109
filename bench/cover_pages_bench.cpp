// VML cover pages and legacy groups on their way to the PDF: a generated
// report whose cover page holds a backdrop, a title text box with property
// placeholders and groups of shapes, followed by pages of text whose
// paragraphs carry legacy groups behind the text, converted with SaveAsPdf.
// The argument is the number of VML shapes; at 300 the report is ten pages.
// The time must grow linearly with the shapes: each shape's style is parsed
// once per drawing and the shape types are indexed once per conversion.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchConversion.h"
#include "BenchPackages.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;

constexpr int kShapesPerGroup = 10;

// A group of ten shapes (rectangles, ovals, a typed triangle, a line) in a
// 1000 x 1000 frame at the position given.
std::string Group(int index, const std::string& position) {
  std::string shapes;
  for (int i = 0; i < kShapesPerGroup; ++i) {
    const std::string box = "position:absolute;left:" + std::to_string(i * 90) +
                            ";top:" + std::to_string((i * 37) % 800) + ";width:100;height:150";
    switch (i % 4) {
      case 0:
        shapes += "<v:rect style=\"" + box + "\" fillcolor=\"#156082 [3204]\" strokecolor=\"black [3213]\"/>";
        break;
      case 1:
        shapes +=
            "<v:oval style=\"" + box + "\" fillcolor=\"#ed7d31\" stroked=\"f\"><v:shadow on=\"t\"/></v:oval>";
        break;
      case 2:
        shapes +=
            "<v:shape type=\"#_x0000_t5\" style=\"" + box + ";rotation:" + std::to_string(index % 90) +
            "\" fillcolor=\"#70ad47\"><v:fill type=\"gradient\" color2=\"white\" angle=\"-135\"/></v:shape>";
        break;
      default:
        shapes += "<v:line style=\"position:absolute\" from=\"" + std::to_string(i * 90) + ",0\" to=\"" +
                  std::to_string(i * 90 + 100) + ",900\" strokeweight=\"1pt\"/>";
    }
  }
  return "<v:group style=\"position:absolute;" + position + ";width:150pt;height:150pt;z-index:-" +
         std::to_string(100 + index) + "\" coordsize=\"1000,1000\">" + shapes + "</v:group>";
}

const std::string kShapeType =
    "<v:shapetype id=\"_x0000_t5\" coordsize=\"21600,21600\" adj=\"10800\" "
    "path=\"m @0,0 l 0,21600 21600,21600 x e\"><v:formulas><v:f eqn=\"val #0\"/></v:formulas></v:shapetype>";

std::string CoverPage(int groups) {
  std::string drawings =
      kShapeType +
      "<v:rect style=\"position:absolute;left:0;top:0;width:595pt;height:842pt;z-index:-200\" "
      "fillcolor=\"#1f4e79\" stroked=\"f\"/>"
      "<v:shape style=\"position:absolute;left:72pt;top:100pt;width:450pt;height:150pt;z-index:2;"
      "v-text-anchor:middle\" filled=\"f\" stroked=\"f\"><v:textbox inset=\"7.2pt,3.6pt\">"
      "<w:txbxContent><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:caps/>"
      "<w:sz w:val=\"56\"/></w:rPr><w:t>[Company name] Yıllık Rapor</w:t></w:r></w:p><w:p><w:r>"
      "<w:rPr><w:smallCaps/></w:rPr><w:t>[Author], [Date]</w:t></w:r></w:p></w:txbxContent>"
      "</v:textbox></v:shape>";
  for (int i = 0; i < groups; ++i)
    drawings += Group(i, "left:" + std::to_string(40 + (i % 3) * 170) +
                             "pt;top:" + std::to_string(260 + (i / 3) * 170) + "pt");
  return "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
         "<w:sdtContent><w:p><w:r><w:pict>" +
         drawings +
         "</w:pict></w:r></w:p><w:p><w:r><w:t>Hazırlayan: Muhasebe</w:t></w:r></w:p></w:sdtContent></w:sdt>";
}

std::string Report(int shapes) {
  const int groups = shapes / kShapesPerGroup;
  const int coverGroups = groups / 3;
  std::string body = CoverPage(coverGroups);
  int drawn = 0;
  for (int page = 0; page < 9; ++page) {
    for (int line = 0; line < 30; ++line) {
      std::string paragraph = "<w:p>";
      // The groups of the body spread over its pages, behind the text.
      if (line == 0) {
        for (; drawn < (groups - coverGroups) * (page + 1) / 9; ++drawn)
          paragraph += "<w:r><w:pict>" +
                       Group(drawn, "left:" + std::to_string(60 + (drawn % 3) * 160) +
                                        "pt;mso-position-horizontal-relative:page;top:" +
                                        std::to_string(80 + (drawn % 4) * 160) +
                                        "pt;mso-position-vertical-relative:page") +
                       "</w:pict></w:r>";
      }
      paragraph += "<w:r><w:t xml:space=\"preserve\">Satır " + std::to_string(page * 30 + line + 1) +
                   ": dönem sonu bakiyeleri ve açıklamaları.</w:t></w:r></w:p>";
      body += paragraph;
    }
    if (page < 8) body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  }
  body += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>";
  return testsupport::MinimalDocx(bench::DrawingDocumentXml(body));
}

void BM_CoverPageAndGroups(benchmark::State& state) {
  const std::string package = Report(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench::ConvertedPdfSize(package));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CoverPageAndGroups)->Arg(90)->Arg(300)->Arg(900)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
