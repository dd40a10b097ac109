// Drawn shapes of body paragraphs on their way to the PDF: generated
// documents whose paragraphs each hold text and one DrawingML shape (a
// rectangle, an ellipse or a rounded rectangle with a theme fill and an
// outline), one VML rectangle or one VML shape of a shape type the first
// paragraph defines, converted with SaveAsPdf. The time must grow linearly
// with the shapes: the theme colours are read and the shape types indexed
// once per conversion, not once per shape.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchConversion.h"
#include "BenchPackages.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;

std::string DrawingShape(int index) {
  static const char* const kPresets[] = {"rect", "ellipse", "roundRect"};
  static const char* const kSchemes[] = {"accent1", "accent2", "tx2"};
  const std::string id = std::to_string(index + 1);
  return std::string("<w:r><w:drawing><wp:inline><wp:extent cx=\"1270000\" cy=\"381000\"/><wp:docPr id=\"") +
         id +
         "\" name=\"s\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/"
         "wordprocessingShape\"><wps:wsp><wps:spPr><a:xfrm>"
         "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" cy=\"381000\"/></a:xfrm><a:prstGeom prst=\"" +
         kPresets[index % 3] + "\"><a:avLst/></a:prstGeom><a:solidFill><a:schemeClr val=\"" +
         kSchemes[index % 3] +
         "\"><a:lumMod val=\"75000\"/></a:schemeClr></a:solidFill><a:ln w=\"12700\"><a:solidFill><a:srgbClr "
         "val=\"1F3864\"/></a:solidFill><a:prstDash val=\"dash\"/></a:ln></wps:spPr><wps:bodyPr/></wps:wsp>"
         "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

std::string VmlShape(int index) {
  return "<w:r><w:pict><v:rect style=\"width:1.5in;height:" + std::to_string(10 + index % 20) +
         "pt\" fillcolor=\"#156082 [3204]\" stroked=\"t\" strokecolor=\"black [3213]\" "
         "strokeweight=\"1pt\"/></w:pict></w:r>";
}

// A triangle of its own path, defined once before the first shape that
// uses it, as Word writes it.
std::string TypedVmlShape(int index) {
  const std::string type = index == 0
                               ? "<v:shapetype id=\"_x0000_t5\" coordsize=\"21600,21600\" adj=\"10800\" "
                                 "path=\"m @0,0 l 0,21600 21600,21600 x e\"><v:formulas><v:f eqn=\"val #0\"/>"
                                 "</v:formulas></v:shapetype>"
                               : "";
  return "<w:r><w:pict>" + type +
         "<v:shape type=\"#_x0000_t5\" style=\"width:1.5in;height:" + std::to_string(10 + index % 20) +
         "pt\" fillcolor=\"#156082\" strokecolor=\"black\" strokeweight=\"1pt\"><v:stroke "
         "dashstyle=\"dash\"/></v:shape></w:pict></w:r>";
}

enum class ShapeKind { DrawingMl, VmlRectangle, TypedVml };

std::string ShapeDocument(int shapes, ShapeKind kind) {
  std::string body;
  for (int i = 0; i < shapes; ++i) {
    const std::string shape = kind == ShapeKind::DrawingMl      ? DrawingShape(i)
                              : kind == ShapeKind::VmlRectangle ? VmlShape(i)
                                                                : TypedVmlShape(i);
    body += "<w:p>" + shape + "<w:r><w:t xml:space=\"preserve\">Kalem " + std::to_string(i + 1) +
            "</w:t></w:r></w:p>";
  }
  return testsupport::MinimalDocx(bench::DrawingDocumentXml(body));
}

void BM_DrawingMlShapes(benchmark::State& state) {
  const std::string package = ShapeDocument(static_cast<int>(state.range(0)), ShapeKind::DrawingMl);
  for (auto _ : state) benchmark::DoNotOptimize(bench::ConvertedPdfSize(package));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawingMlShapes)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity();

void BM_VmlShapes(benchmark::State& state) {
  const std::string package = ShapeDocument(static_cast<int>(state.range(0)), ShapeKind::VmlRectangle);
  for (auto _ : state) benchmark::DoNotOptimize(bench::ConvertedPdfSize(package));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VmlShapes)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity();

void BM_TypedVmlShapes(benchmark::State& state) {
  const std::string package = ShapeDocument(static_cast<int>(state.range(0)), ShapeKind::TypedVml);
  for (auto _ : state) benchmark::DoNotOptimize(bench::ConvertedPdfSize(package));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypedVmlShapes)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
