// Painting the borders of a collapsed table: every cell of a rows × 10 grid
// has its own double top and bottom border, queued in the collapsed-border
// collector while the vertical sides are drawn, then flushed once. Counter:
// cells per second (each cell queues two entries, so 10,000 cells flush
// 20,000 entries).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"

namespace {

using namespace marlune;

constexpr int kColumns = 10;

std::vector<pdf::PdfCellBorder> Borders(int cells) {
  std::vector<pdf::PdfCellBorder> borders(static_cast<std::size_t>(cells));
  for (int i = 0; i < cells; ++i) {
    pdf::PdfCellBorder& border = borders[static_cast<std::size_t>(i)];
    border.SetLineStyle(pdf::PdfCellBorderLineStyle::Double);
    if (i % 3 == 0) border.TopPriority = pdf::PdfCellBorderPriority::Specified;
    if (i % 7 == 0) border.BottomPriority = pdf::PdfCellBorderPriority::ExplicitNone;
  }
  return borders;
}

void PaintCollapsedTableBorders(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::vector<pdf::PdfCellBorder> borders = Borders(rows * kColumns);
  std::string content;
  for (auto _ : state) {
    content.clear();
    pdf::CollapsedTableBorders collector;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        pdf::PdfCellBorderFrame frame;
        frame.Collector = &collector;
        frame.Box = {36.0 + column * 52, 800.0 - (row + 1) * 14, 52, 14};
        DrawCellBorder(content, borders[static_cast<std::size_t>(row * kColumns + column)], frame);
      }
    }
    collector.Flush(content);
    benchmark::DoNotOptimize(content.data());
  }
  state.counters["cells_per_second"] =
      benchmark::Counter(static_cast<double>(rows * kColumns), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(PaintCollapsedTableBorders)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
