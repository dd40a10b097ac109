// The drawing scene's hot paths: stroking a dashed polyline of 10,000
// segments with round joins; flattening a path of 1,000 cubics and the
// 100 × 50 ellipse at density 4; the blurred coverage of a 200 × 100 rounded
// rectangle at 150/72 pixels per point, rendered cold and read from the
// cache; and cloning and flattening a scene of 10,000 shapes nested three
// groups deep. None of them may grow faster than their input.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/effects/OfficeBlurredShapeEffect.h"
#include "core/drawing/effects/OfficeCoverageCache.h"
#include "core/drawing/geometry/OfficePathFlattener.h"
#include "core/drawing/geometry/OfficeStrokeGeometry.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;

// Times single calls into the drawing library on inputs built before the measured loop, so the
// figures leave out the cost of making paths, shapes and scenes. The two coverage benchmarks
// render the same shadow and differ only in how they treat the shared OfficeCoverageCache: one
// empties it in each iteration, the other empties it once and fills it before timing. The last two
// share a nested scene, which one copies as it stands and the other adds to an empty drawing.
void StrokeDashedPolyline(benchmark::State& state) {
  OfficeFlattenedPathContour polyline;
  // The 10,001 points make 10,000 segments. Each steps 3 across and 4 up or down, so it is exactly
  // 5 long, and the line turns at every inner point, which gives the round joins work.
  for (int i = 0; i <= 10'000; ++i) polyline.Points.push_back({i * 3.0, (i % 2) * 4.0});
  const std::vector<OfficeFlattenedPathContour> contours{polyline};
  OfficeStrokePointBudget budget(100'000'000);
  for (auto _ : state) {
    // The budget goes in by pointer, so each iteration gets its own copy; whatever one call takes
    // from it cannot shorten the next.
    OfficeStrokePointBudget each = budget;
    benchmark::DoNotOptimize(
        OfficeStrokeGeometry::Create(contours, OfficeStrokeLineCap::Round, 1.5, OfficeStrokeLineJoin::Round,
                                     4, std::vector{6.0, 3.0}, 0, 2, {}, &each, nullptr, false));
  }
}
BENCHMARK(StrokeDashedPolyline)->Unit(benchmark::kMillisecond);

void FlattenCubics(benchmark::State& state) {
  std::vector<OfficePathCommand> commands{OfficePathCommand::MoveTo({0, 0})};
  for (int i = 0; i < 1'000; ++i) {
    const double x = i * 10.0;
    // Each curve starts where the last one ended, at (x, 0), and its control points lie on
    // opposite sides of the axis, so it bends both ways and cannot be flattened to one straight
    // piece.
    commands.push_back(OfficePathCommand::CubicBezierTo(x + 2, 30, x + 8, -30, x + 10, 0));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(OfficePathFlattener::FlattenCore(commands, 0, 0, 0, 1, 4, false, 2048,
                                                              OfficePathFlattener::kPointCeiling));
  }
}
BENCHMARK(FlattenCubics)->Unit(benchmark::kMicrosecond);

void FlattenEllipse(benchmark::State& state) {
  const OfficeShape ellipse = OfficeShape::Ellipse(100, 50);
  for (auto _ : state) benchmark::DoNotOptimize(OfficeStrokeGeometry::FlattenShape(ellipse, 1000, false, 4));
}
BENCHMARK(FlattenEllipse)->Unit(benchmark::kMicrosecond);

OfficeBlurredShapeEffect RoundedShadow() {
  auto shape = OfficeShape::RoundedRectangle(200, 100, 12);
  shape.FillColor = OfficeColor(40, 90, 160);
  // The shadow has to be set before CreateShadow, which builds the effect from this shape and
  // whose result is dereferenced at once.
  shape.Shadow = OfficeShadow(OfficeColor(0, 0, 0), 0.6, 4, 4, 10);
  return *OfficeBlurredShapeEffect::CreateShadow(shape);
}

void BlurredCoverageCold(benchmark::State& state) {
  const OfficeBlurredShapeEffect effect = RoundedShadow();
  const double ppu = effect.ChoosePixelsPerUnit(0x400000, 150.0 / 72);
  for (auto _ : state) {
    // Without this, iterations after the first could be answered from the cache. It runs inside
    // the loop, so the time of clearing is part of the figure.
    OfficeCoverageCache::Clear();
    benchmark::DoNotOptimize(effect.RenderCoverage(std::nullopt, std::nullopt, nullptr, ppu));
  }
}
BENCHMARK(BlurredCoverageCold)->Unit(benchmark::kMillisecond);

void BlurredCoverageCached(benchmark::State& state) {
  const OfficeBlurredShapeEffect effect = RoundedShadow();
  const double ppu = effect.ChoosePixelsPerUnit(0x400000, 150.0 / 72);
  // Clearing first makes the result independent of benchmarks that ran earlier; the single render
  // after it, with the same arguments as the loop, leaves the entry that the loop reads.
  OfficeCoverageCache::Clear();
  effect.RenderCoverage(std::nullopt, std::nullopt, nullptr, ppu);
  for (auto _ : state)
    benchmark::DoNotOptimize(effect.RenderCoverage(std::nullopt, std::nullopt, nullptr, ppu));
}
BENCHMARK(BlurredCoverageCached)->Unit(benchmark::kMicrosecond);

// 10,000 shapes in the innermost of three nested groups.
std::unique_ptr<OfficeDrawing> NestedScene() {
  auto inner = std::make_unique<OfficeDrawing>(1000, 1000);
  for (int i = 0; i < 10'000; ++i) {
    auto shape = OfficeShape::Rectangle(5, 5);
    shape.FillColor = OfficeColor(10, 20, 30);
    inner->AppendShape(
        std::make_shared<OfficeDrawingShape>(std::move(shape), (i % 100) * 10.0, (i / 100) * 10.0));
  }
  for (int level = 0; level < 3; ++level) {
    auto outer = std::make_unique<OfficeDrawing>(1000, 1000);
    // Each pass moves the scene so far into a new outer drawing, which then takes its place. After
    // three passes the returned drawing owns the whole chain, with the shapes at the bottom.
    outer->AddClippedDrawingCore(std::move(inner), OfficeClipPath::Rectangle(1000, 1000), 0, 0, 0, 0,
                                 std::nullopt);
    inner = std::move(outer);
  }
  return inner;
}

void CloneNestedScene(benchmark::State& state) {
  const auto scene = NestedScene();
  for (auto _ : state) benchmark::DoNotOptimize(scene->Clone());
}
BENCHMARK(CloneNestedScene)->Unit(benchmark::kMillisecond);

void FlattenNestedScene(benchmark::State& state) {
  const auto scene = NestedScene();
  for (auto _ : state) {
    // A new target per iteration keeps elements from piling up across iterations; creating and
    // destroying it is timed too.
    OfficeDrawing target(1000, 1000);
    target.AddDrawingCore(*scene, 0, 0, std::nullopt, false);
    benchmark::DoNotOptimize(target.Elements().data());
  }
}
BENCHMARK(FlattenNestedScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
