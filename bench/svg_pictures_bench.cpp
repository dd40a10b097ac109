// SVG pictures on their way to the PDF: generated documents whose pages each
// show the same SVG logo (with its PNG fallback), converted with SaveAsPdf.
// The logo is read once per content, captured once into one shared form
// and drawn by every page, so the time must grow linearly with the pages.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchConversion.h"
#include "BenchPackages.h"

namespace {

using namespace marlune;

// A logo of the kind office programs write: a style sheet of theme
// classes, a clipped group, a gradient, paths and basic shapes.
const std::string kLogo =
    "<svg width=\"304\" height=\"290\" xmlns=\"http://www.w3.org/2000/svg\" overflow=\"hidden\"><defs>"
    "<clipPath id=\"c\"><rect x=\"100\" y=\"200\" width=\"304\" height=\"290\"/></clipPath>"
    "<linearGradient id=\"g\" x1=\"100\" y1=\"200\" x2=\"404\" y2=\"490\" gradientUnits=\"userSpaceOnUse\">"
    "<stop offset=\"0\" stop-color=\"#4472C4\"/><stop offset=\"1\" stop-color=\"#ED7D31\"/></linearGradient>"
    "</defs><style>.MsftOfcThm_Accent1_Fill_v2 { fill:#4472C4; }</style><g clip-path=\"url(#c)\" "
    "transform=\"translate(-100 -200)\"><rect x=\"100\" y=\"200\" width=\"304\" height=\"290\" "
    "fill=\"url(#g)\"/>"
    "<path d=\"M102 311 402 311 159.3 487.3 252 202 344.7 487.3Z\" class=\"MsftOfcThm_Accent1_Fill_v2\" "
    "stroke=\"#BB0000\" stroke-width=\"4\"/><circle cx=\"250\" cy=\"345\" r=\"40\" "
    "fill=\"#FFC000\"/></g></svg>";

std::string Logo() {
  return "<w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"872066\"/><wp:docPr id=\"1\" "
         "name=\"logo\"/>"
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"logo\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
         "<a:blip r:embed=\"rIdPng\"><a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\">"
         "<asvg:svgBlip xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" "
         "r:embed=\"rIdSvg\"/></a:ext></a:extLst></a:blip></pic:blipFill><pic:spPr/></pic:pic></"
         "a:graphicData>"
         "</a:graphic></wp:inline></w:drawing></w:r>";
}

std::string LogoDocument(int pages) {
  std::string body;
  for (int i = 0; i < pages; ++i) {
    body += "<w:p>" + Logo() + "<w:r><w:t xml:space=\"preserve\">Sayfa " + std::to_string(i + 1) +
            "</w:t></w:r>" + (i + 1 < pages ? "<w:r><w:br w:type=\"page\"/></w:r>" : "") + "</w:p>";
  }
  const std::vector<bench::RelatedPart> parts = {
      {"media/image1.png", "rIdPng", "image", "", bench::SteppedPng(4)},
      {"media/image2.svg", "rIdSvg", "image", "image/svg+xml", kLogo}};
  return bench::WordPackage(bench::DrawingDocumentXml(body), parts);
}

void ConvertPagesWithOneSvgLogo(benchmark::State& state) {
  bench::MeasureConversion(state, LogoDocument(static_cast<int>(state.range(0))));
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(ConvertPagesWithOneSvgLogo)
    ->Arg(20)
    ->Arg(200)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
