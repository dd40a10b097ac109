// Reading a whole stream under a byte budget: a seekable stream goes into one
// exactly sized array, a forward-only one through 81,920-byte chunks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/io/MemoryStream.h"
#include "core/io/OfficeStreamReader.h"

namespace {

using namespace marlune::core;

// Forward-only view of bytes held in memory.
class ForwardOnly final : public Stream {
 public:
  // Keeps a reference, not a copy, so the bytes must outlive the stream.
  explicit ForwardOnly(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return false; }
  // Returns what is left when the buffer is larger, then 0 at the end: 100 bytes read with an
  // 81,920-byte buffer give 100, then 0. The offset never passes the size, so the subtraction
  // cannot wrap.
  std::size_t Read(std::span<std::uint8_t> buffer) override {
    const std::size_t count = std::min(buffer.size(), bytes_.size() - offset_);
    std::memcpy(buffer.data(), bytes_.data() + offset_, count);
    offset_ += count;
    return count;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t offset_ = 0;
};

std::vector<std::uint8_t> Payload(std::int64_t size) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(size), 0x5A);
}

void BM_ReadAllBytesSeekable(benchmark::State& state) {
  MemoryStream stream(Payload(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OfficeStreamReader::ReadAllBytes(stream, 512LL << 20));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
// 64 KiB fits in one 81,920-byte chunk, while 16 MiB needs 205. Both are far below the 512 MiB
// budget.
BENCHMARK(BM_ReadAllBytesSeekable)->Arg(64 << 10)->Arg(16 << 20);

void BM_ReadAllBytesForwardOnly(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Payload(state.range(0));
  for (auto _ : state) {
    // A new stream for each iteration, because the offset only moves forward and a used one has
    // nothing left to read.
    ForwardOnly stream(bytes);
    benchmark::DoNotOptimize(OfficeStreamReader::ReadAllBytes(stream, 512LL << 20));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAllBytesForwardOnly)->Arg(64 << 10)->Arg(16 << 20);

}  // namespace

BENCHMARK_MAIN();
