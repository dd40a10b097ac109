// One page holding a drawing of 10,000 shapes, laid out and written end to
// end: the six kinds, 50 distinct gradients, 20 distinct opacities, dashed
// and gradient strokes, and 200 blurred shadows of 10 distinct silhouettes.
// Page graphics states, shadings and shadow pictures are looked up by what
// they compare, so the figure must stay linear in the number of shapes.
// Counters: shapes per second; peak resident memory of the process (KiB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/effects/OfficeShadow.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/writer/PdfWriterDriver.h"

namespace {

using namespace marlune;
using core::OfficeColor;
using core::drawing::OfficeShape;

// Times the road from a finished scene to PDF bytes in memory. TenThousandShapes derives the kind,
// size, paint and place of each shape from its index alone, so repeated runs draw the same
// picture. The benchmark builds that scene once, then gives each iteration a new document and
// stream, adds the scene as one block and saves. The grid measures 468 by 600 and has to keep
// fitting one page, because any other page count is reported as an error.
constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr double kCellWidth = 4.68;
constexpr double kCellHeight = 6;

// Each product is cut to its low eight bits: Hue(7) computes 259, 637 and 1057 and stores 3, 125
// and 33. The multipliers are odd, so indices 0 to 255 give 256 different colours, which keeps the
// gradients built from neighbouring indices distinct.
OfficeColor Hue(int i) {
  return OfficeColor(static_cast<std::uint8_t>(37 * i), static_cast<std::uint8_t>(91 * i),
                     static_cast<std::uint8_t>(151 * i));
}

OfficeShape ShapeOfKind(int i) {
  // Widths run from 3.6 to 4.05, so with the 0.2 offset added on placement an outline ends at 4.25
  // at most, inside its 4.68 cell.
  const double w = 3.6 + (i % 10) * 0.05;
  const double h = 4.5;
  switch (i % 6) {
    case 0:
      return OfficeShape::Rectangle(w, h);
    case 1:
      return OfficeShape::Ellipse(w, h);
    case 2:
      return OfficeShape::RoundedRectangle(w, h, 1);
    case 3: {
      const std::vector<core::OfficePoint> points{{0, h}, {w / 2, 0}, {w, h}};
      return OfficeShape::Polygon(points);
    }
    case 4: {
      const std::vector<core::OfficePathCommand> commands{
          core::OfficePathCommand::MoveTo({0, 0}), core::OfficePathCommand::CubicBezierTo(w, 0, 0, h, w, h),
          core::OfficePathCommand::LineTo({0, h}), core::OfficePathCommand::Close()};
      return OfficeShape::Path(commands, w, h);
    }
    default:
      return OfficeShape::Line(0, 0, w, h);
  }
}

std::unique_ptr<core::drawing::OfficeDrawing> TenThousandShapes() {
  auto scene = std::make_unique<core::drawing::OfficeDrawing>(kColumns * kCellWidth, kRows * kCellHeight);
  for (int i = 0; i < kColumns * kRows; ++i) {
    OfficeShape shape = ShapeOfKind(i);
    shape.StrokeColor = Hue(i % 7);
    shape.StrokeWidth = 0.5;
    if (i % 6 != 5) {
      if (i % 3 == 0) {
        // Multiples of 3 leave 0 or 3 modulo 6, so the gradients land on rectangles and triangles.
        // As 3 and 50 share no factor, all 50 start colours still occur.
        shape.FillGradient = core::drawing::OfficeLinearGradient::Horizontal(Hue(i % 50), Hue(i % 50 + 1));
      } else {
        shape.FillColor = Hue(i % 11);
        shape.FillOpacity = 0.05 * (1 + i % 20);
      }
    }
    if (i % 4 == 1) shape.StrokeDashStyle = core::OfficeStrokeDashStyle::Dash;
    if (i % 25 == 2) shape.StrokeGradient = core::drawing::OfficeLinearGradient::Vertical(Hue(1), Hue(2));
    // Replacing the shape drops the paint set above: shape 57 was a triangle with a gradient and a
    // dash, and becomes ShapeOfKind(1), an ellipse 3.65 wide, without either.
    if (i % 50 == 7) {
      // Ten silhouettes, each cast by 20 shapes.
      shape = ShapeOfKind(i / 50 % 10);
      shape.FillColor = Hue(3);
      shape.StrokeColor = Hue(4);
      shape.StrokeWidth = 0.5;
      shape.Shadow = core::drawing::OfficeShadow(OfficeColor(0, 0, 0), 0.4, 1, 1, 2);
    }
    scene->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(
        std::move(shape), (i % kColumns) * kCellWidth + 0.2, (i / kColumns) * kCellHeight + 0.2));
  }
  return scene;
}

void BM_TenThousandShapePageWritten(benchmark::State& state) {
  const auto scene = TenThousandShapes();
  for (auto _ : state) {
    pdf::PdfDocument document(std::make_shared<pdf::PdfCreateOptions>());
    document.AddBlock(pdf::PdfDrawingValidation::CreateDrawingBlock(
        *scene, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false));
    core::MemoryStream stream;
    const pdf::PdfSaveResult saved = document.SaveWithEvidence(stream, {}, pdf::PdfWriter::CreateWriteStep());
    const auto output = saved.PipelineReport().Output();
    if (!output || output->PageCount() != 1) state.SkipWithError("the scene was not written on one page");
    benchmark::DoNotOptimize(stream.Bytes().size());
  }
  state.counters["shapes/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kColumns * kRows,
                                                  benchmark::Counter::kIsRate);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this high-water mark in KiB for the whole process, so it includes building the
  // scene and does not fall between runs.
  state.counters["peak_KiB"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_TenThousandShapePageWritten)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
