// BMP decoding: square 24-bit and run-length (RLE8) pictures of growing
// side, pixels per second; the time should grow with the pixels, and the
// run-length one with the bytes of its runs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/images/codecs/BmpCodec.h"
#include "support/ImageFixtures.h"

namespace {

using namespace marlune;
namespace fx = testsupport::images;

constexpr std::int64_t kPixelBudget = 50'000'000;

fx::Bytes Uncompressed(int side) {
  fx::BmpSpec spec;
  spec.Width = spec.Height = side;
  const std::size_t stride = (static_cast<std::size_t>(side) * 3 + 3) / 4 * 4;
  spec.Data.resize(stride * static_cast<std::size_t>(side));
  for (std::size_t i = 0; i < spec.Data.size(); ++i) spec.Data[i] = static_cast<std::uint8_t>(i * 7);
  return fx::Bmp(spec);
}

// Each row: runs of 200 pixels of one index, then an end of line.
fx::Bytes RunLength(int side) {
  fx::BmpSpec spec;
  spec.Width = spec.Height = side;
  spec.Bits = 8;
  spec.Compression = 1;
  for (int i = 0; i < 256; ++i) spec.Palette.insert(spec.Palette.end(), {std::uint8_t(i), 0, 0, 0});
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; x += 200)
      spec.Data.insert(spec.Data.end(), {static_cast<std::uint8_t>(side - x < 200 ? side - x : 200),
                                         static_cast<std::uint8_t>(y + x)});
    spec.Data.insert(spec.Data.end(), {0, 0});
  }
  spec.Data.insert(spec.Data.end(), {0, 1});
  return fx::Bmp(spec);
}

void Decode(benchmark::State& state, const fx::Bytes& bmp) {
  for (auto _ : state) {
    auto image = core::images::BmpCodec::Decode(bmp, kPixelBudget);
    if (!image) state.SkipWithError("the BMP did not decode");
    benchmark::DoNotOptimize(image);
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DecodeUncompressedBmp(benchmark::State& state) {
  Decode(state, Uncompressed(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DecodeUncompressedBmp)->Arg(256)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_DecodeRunLengthBmp(benchmark::State& state) {
  Decode(state, RunLength(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DecodeRunLengthBmp)->Arg(256)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
